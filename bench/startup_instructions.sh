#!/bin/sh
# Instructions that the floor (an empty Qt Widgets window), the plain Qt
# launcher and ZEPLO run from exec to their first window's map, counted by
# callgrind on a virtual X server in the users' locale, with a D-Bus session
# of their own so that no bus is launched on the side. Counts, unlike times,
# hold on a busy machine: the same binary and environment give the same count.
#
#   bench/startup_instructions.sh BUILD_DIR
set -eu
build=$1
for tool in valgrind Xvfb dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "needs $tool (valgrind, xvfb, dbus-daemon)" >&2; exit 2; }
done

work=$(mktemp -d)
server=""
bus=""
counted=""
cleanup() {
    [ -n "$counted" ] && kill "$counted" 2>/dev/null && wait "$counted" 2>/dev/null
    [ -n "$bus" ] && kill "$bus" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# wait_for FILE WHAT [PATTERN]: until FILE has a line (matching PATTERN), 120 s
# at most (a busy machine starts Xvfb, and valgrind a program, slowly).
wait_for() {
    for _ in $(seq 1200); do
        [ -s "$1" ] && grep -q "${3:-.}" "$1" && return 0
        sleep 0.1
    done
    echo "$2 did not come within 120 s" >&2
    exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
wait_for "$work/display" "Xvfb's display"
DISPLAY=":$(cat "$work/display")"
dbus-daemon --session --nofork --print-address=4 4>"$work/bus" >/dev/null 2>&1 &
bus=$!
wait_for "$work/bus" "the D-Bus session"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
mkdir -m 700 "$work/runtime"
export DISPLAY DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8

# count NAME PROGRAM: callgrind dumps its counts as the program first maps a
# window (its first dump), and the program is ended there.
count() {
    valgrind --tool=callgrind --dump-before=xcb_map_window --callgrind-out-file="$work/$1.out" "$2" \
        >/dev/null 2>"$work/$1.log" &
    counted=$!
    # The totals are the dump's last line.
    wait_for "$work/$1.out.1" "$1's first map under callgrind" '^totals:'

    kill "$counted" 2>/dev/null || true
    wait "$counted" 2>/dev/null || true
    counted=""
    sed -n 's/^totals: *//p' "$work/$1.out.1"
}

# One start of each first, uncounted: the first start after an install fills
# caches of the user's (on Debian 13 it ran five times the instructions).
for program in bench/bench_floor_window bench/bench_plain_launcher app/zeplo; do
    "$build/bench/bench_startup_probe" "$build/$program" >/dev/null
done
floor=$(count floor "$build/bench/bench_floor_window")
plain=$(count plain "$build/bench/bench_plain_launcher")
zeplo=$(count zeplo "$build/app/zeplo")
awk -v f="$floor" -v p="$plain" -v z="$zeplo" 'BEGIN {
    printf "instructions from exec to the first window mapped (callgrind)\n"
    printf "  floor (empty window)        %7.2f M\n", f / 1e6
    printf "  plain Qt launcher           %7.2f M\n", p / 1e6
    printf "  zeplo (launcher)            %7.2f M\n", z / 1e6
    printf "  zeplo / plain: %.3f\n", z / p
}'
echo "reproduce: cmake --preset release && cmake --build --preset release && bench/startup_instructions.sh build/release"
