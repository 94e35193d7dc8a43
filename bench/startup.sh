#!/bin/sh
# Start-up of ZEPLO on a virtual X server, in the users' locale, against two
# others: the floor, a Qt Widgets program that maps one empty window, and a
# plain Qt program that does the launcher's work (its nine Japanese captions
# and its menu in the same faces, Qt's Japanese translation loaded). Time from
# exec to the first window mapped and peak resident memory, medians of RUNS
# runs of each, taken in turns.
#
#   bench/startup.sh BUILD_DIR [RUNS]      (RUNS at least 20; default 21)
set -eu
build=$1
runs=${2:-21}
case "$runs" in '' | *[!0-9]*) echo "RUNS must be a number" >&2; exit 2 ;; esac
[ "$runs" -ge 20 ] || { echo "RUNS must be at least 20" >&2; exit 2; }
probe="$build/bench/bench_startup_probe"
floor="$build/bench/bench_floor_window"
plain="$build/bench/bench_plain_launcher"
zeplo="$build/app/zeplo"

work=$(mktemp -d)
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
# A busy machine can take seconds to start it.
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
DISPLAY=":$(cat "$work/display")"
export DISPLAY
# The single-instance lock lives here; each run ends before the next starts.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8

path_of() { case "$1" in floor) echo "$floor" ;; plain) echo "$plain" ;; zeplo) echo "$zeplo" ;; esac; }
# One run of each, untimed, so that all start from warm file caches.
for program in floor plain zeplo; do
    "$probe" "$(path_of $program)" >/dev/null
done
for _ in $(seq "$runs"); do
    for program in floor plain zeplo; do
        "$probe" "$(path_of $program)" >>"$work/$program"
    done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { cut -d' ' -f"$2" "$work/$1" | median; }
awk -v fm="$(column floor 1)" -v pm="$(column plain 1)" -v zm="$(column zeplo 1)" \
    -v fk="$(column floor 2)" -v pk="$(column plain 2)" -v zk="$(column zeplo 2)" -v runs="$runs" 'BEGIN {
    printf "start-up on Xvfb: exec to the first window mapped, median of %d runs each\n", runs
    printf "  floor (empty window)        %8.1f ms   peak RSS %7.2f MiB\n", fm, fk / 1024
    printf "  plain Qt launcher           %8.1f ms   peak RSS %7.2f MiB\n", pm, pk / 1024
    printf "  zeplo (launcher)            %8.1f ms   peak RSS %7.2f MiB\n", zm, zk / 1024
    printf "  zeplo / floor: time %.2f, peak RSS %.2f\n", zm / fm, zk / fk
    printf "  zeplo / plain: time %.3f (goal <= 1.00): %s, peak RSS %.3f (goal <= 1.01): %s\n",
        zm / pm, (zm <= pm) ? "met" : "MISSED", zk / pk, (zk <= pk * 1.01) ? "met" : "MISSED"
}'
echo "reproduce: cmake --preset release && cmake --build --preset release && bench/startup.sh build/release $runs"
