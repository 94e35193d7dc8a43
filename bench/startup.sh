#!/bin/sh
# Start-up of ZEPLO against the floor, a Qt Widgets program that maps one empty
# window, on a virtual X server: time from exec to the first window mapped and
# peak resident memory, medians of RUNS runs of each, taken in turns.
#
#   bench/startup.sh BUILD_DIR [RUNS]      (RUNS at least 20; default 21)
set -eu
build=$1
runs=${2:-21}
case "$runs" in '' | *[!0-9]*) echo "RUNS must be a number" >&2; exit 2 ;; esac
[ "$runs" -ge 20 ] || { echo "RUNS must be at least 20" >&2; exit 2; }
probe="$build/bench/bench_startup_probe"
floor="$build/bench/bench_floor_window"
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
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
# The single-instance lock lives here; each run ends before the next starts.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb

# One run of each, untimed, so that both start from warm file caches.
"$probe" "$floor" >/dev/null
"$probe" "$zeplo" >/dev/null
for _ in $(seq "$runs"); do
    "$probe" "$floor" >>"$work/floor"
    "$probe" "$zeplo" >>"$work/zeplo"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
floor_ms=$(cut -d' ' -f1 "$work/floor" | median)
zeplo_ms=$(cut -d' ' -f1 "$work/zeplo" | median)
floor_kib=$(cut -d' ' -f2 "$work/floor" | median)
zeplo_kib=$(cut -d' ' -f2 "$work/zeplo" | median)
awk -v fm="$floor_ms" -v zm="$zeplo_ms" -v fk="$floor_kib" -v zk="$zeplo_kib" -v runs="$runs" 'BEGIN {
    printf "start-up on Xvfb: exec to the first window mapped, median of %d runs each\n", runs
    printf "  floor (empty window)  %8.1f ms   peak RSS %7.1f MiB\n", fm, fk / 1024
    printf "  zeplo (launcher)      %8.1f ms   peak RSS %7.1f MiB\n", zm, zk / 1024
    printf "  ratio time %.2f (goal <= 1.25): %s\n", zm / fm, (zm / fm <= 1.25) ? "met" : "MISSED"
    printf "  ratio peak RSS %.2f (goal <= 1.25): %s\n", zk / fk, (zk / fk <= 1.25) ? "met" : "MISSED"
}'
echo "reproduce: cmake --preset release && cmake --build --preset release && bench/startup.sh build/release $runs"
