#!/bin/sh
# check_test_on.sh CASE: scripts/test-on as root, with a stand-in for
# mmdebstrap (fake_mmdebstrap.sh) that makes a root of a few tools in a
# moment, in a scratch cache whose path has blanks, quotes, a comma and a
# colon. After each case a run of its own finds the cache whole: nothing left
# in it but the root, nothing mounted, no lock held.
#   term_running  SIGTERM while the command runs ends test-on at once, its
#                 command and namespaces gone with it
#   kill_running  after SIGKILL, nothing of the run stays
#   term_making   SIGTERM while mmdebstrap works: the same, the partial root
#                 removed
#   kill_making   after SIGKILL while mmdebstrap works, its processes and
#                 mounts go, and the next run collects its partial root
#   side_by_side  two first runs at once make the root once, one after the
#                 other
set -eu
# shellcheck source=tests/scripts/testing.sh
. "$(dirname "$0")/testing.sh"

[ $# -eq 1 ] || fail "usage: check_test_on.sh CASE"
case $1 in
term_running | kill_running | term_making | kill_making | side_by_side) ;;
*) fail "no case $1" ;;
esac
# test-on takes its mirror from apt. In a root that test-on made (CI runs
# the suite in one), apt knows it from the package lists the root keeps; in
# one made without them, these cases cannot run, as the run has no network
# to fetch them.
# shellcheck disable=SC2016 # apt's fields
if [ -e /run/zeplo-test-on ] && ! apt-get indextargets --format '$(LABEL)' | grep -qx Debian; then
    echo "SKIP: in the root $(cat /run/zeplo-test-on) that test-on made, apt knows no Debian archive (the root has no package lists), from which test-on would take its mirror"
    exit 77
fi
require_root "scripts/test-on runs as root"
in_own_mount_namespace "$@"

# What a run's command does in the root: say its namespaces, then wait.
report_and_wait='echo "running: $(readlink /proc/self/ns/mnt) $(readlink /proc/self/ns/pid)"; exec sleep 100000'

# Starts COMMAND in the background as NAME, with the scratch cache and the
# stand-in for mmdebstrap: its output in $scratch/NAME.out, its process in
# NAME.pid, its status in NAME.status once it ends.
start_run() { # NAME [VARIABLE=VALUE...] COMMAND...
    name=$1
    shift
    (
        env ZEPLO_ROOT_CACHE="$cache" PATH="$scratch/bin:$PATH" sh -c 'echo $$ >"$1"; shift; exec "$@"' sh \
            "$scratch/$name.pid" env "$@" >"$scratch/$name.out" 2>&1 </dev/null && status=0 || status=$?
        echo "$status" >"$scratch/$name.status"
    ) &
    wait_until 60 "$name to start" test -s "$scratch/$name.pid"
}

# A run of scripts/test-on --work-tree trixie COMMAND: with MAKING "gated",
# mmdebstrap waits for $scratch/gate while it makes the root.
run_test_on() { # NAME MAKING COMMAND...
    name=$1 making=$2
    shift 2
    set -- "$source/scripts/test-on" --work-tree trixie "$@"
    [ "$making" = gated ] && set -- FAKE_MMDEBSTRAP_GATE="$scratch/gate" "$@"
    start_run "$name" "$@"
}

pid_of() { cat "$scratch/$1.pid"; }

status_of() { # NAME: empty while it runs
    cat "$scratch/$1.status" 2>/dev/null || :
}

# Waits for a line of NAME's output that starts with PREFIX; fails if the run
# ends first.
wait_for_line() { # NAME PREFIX
    wait_until 120 "'$2' from $1" line_or_end "$1" "$2"
    grep -q "^$2" "$scratch/$1.out" || fail "$1 ended (status $(status_of "$1")) before it said '$2'"
}

line_or_end() {
    grep -q "^$2" "$scratch/$1.out" || has_ended "$1"
}

field_of_line() { # NAME PREFIX FIELD
    sed -n "s/^$2//p" "$scratch/$1.out" | head -n 1 | cut -d ' ' -f "$3"
}

has_ended() {
    [ -n "$(status_of "$1")" ]
}

wait_for_end() { # NAME LIMIT
    wait_until "$2" "$1 to end" has_ended "$1"
}

expect_status() { # NAME STATUS
    [ "$(status_of "$1")" = "$2" ] || fail "$1 ended with status $(status_of "$1"), not $2"
}

# The processes in NAMESPACE (mnt:[...] or pid:[...], as /proc shows it).
processes_in() {
    # shellcheck disable=SC2010 # ls -l reads every link in one command
    ls -l /proc/[0-9]*/ns/"${1%%:*}" 2>/dev/null | grep -F -e "-> $1" | sed 's,.*/proc/\([0-9]*\)/.*,\1,' || :
}

no_process_in() { # NAMESPACE...
    for namespace; do
        [ -z "$(processes_in "$namespace")" ] || return 1
    done
}

# Opens the namespaces (as fds 5 and 6), so that while the test looks for
# processes in them the kernel gives their numbers to no other namespace.
held=
hold_namespaces() { # MNT PID-NAMESPACE
    member=$(processes_in "$2" | head -n 1)
    [ -n "$member" ] || fail "no process is in $2"
    exec 5<"/proc/$member/ns/mnt" 6<"/proc/$member/ns/pid"
    [ "$(readlink /proc/self/fd/5) $(readlink /proc/self/fd/6)" = "$1 $2" ] ||
        fail "process $member is not in $1 and $2"
    held="$1 $2"
}

expect_no_process_in() { # NAMESPACE WHAT
    no_process_in "$1" || fail "$2 still has processes: $(processes_in "$1" | tr '\n' ' ')"
}

expect_cache() { # WHAT, as a pattern of the names in the cache, one a line
    actual=$(LC_ALL=C ls -A "$cache")
    # shellcheck disable=SC2254 # the pattern is the caller's
    case $actual in
    $1) ;;
    *) fail "the cache holds:
$actual
expected: $1" ;;
    esac
    escaped=$(printf %s "$cache" | sed 's/ /\\040/g')
    if grep -F "$escaped" /proc/self/mountinfo; then
        fail "file systems are left mounted in the cache"
    fi
    flock -n -x "$cache" true || fail "the cache is still locked"
    for entry in "$cache"/*; do
        [ -d "$entry" ] || continue
        flock -n -x "$entry" true || fail "$entry is still locked"
    done
}

root_alone='trixie-????????????????'

# A run after the case's: it finds the root (made, if it must), leaves
# nothing but the root behind, and its command ran.
expect_next_run_whole() {
    run_test_on next at-once sh -c 'echo "next: ran"'
    wait_for_end next 120
    expect_status next 0
    grep -q '^next: ran' "$scratch/next.out" || fail "the next run's command did not run"
    expect_cache "$root_alone"
}

# Ends whatever a failed case left running: the processes in the namespaces
# it held, the runs that have not ended, and makers that ran in this test's
# own namespaces.
cleanup() {
    status=$?
    [ -n "${scratch:-}" ] || exit "$status"
    touch "$scratch/gate"
    for namespace in $held; do
        processes_in "$namespace" | xargs -r kill -KILL 2>/dev/null || :
    done
    for out in "$scratch"/*.out; do
        [ -e "$out" ] || continue
        name=${out##*/}
        name=${name%.out}
        if [ "$status" -ne 0 ]; then
            echo "--- what $name said:"
            cat "$out"
        fi
        has_ended "$name" || kill -KILL "$(pid_of "$name")" 2>/dev/null || :
        awk -v own="$(readlink /proc/self/ns/pid)" '$1 == "making:" && $4 == own { print $2 }' "$out" |
            xargs -r kill -KILL 2>/dev/null || :
    done
    wait
    cleanup_scratch
    exit "$status"
}
trap cleanup EXIT
make_scratch
cache="$scratch/zeplo cache's \"roots\", a:b"
mkdir -p "$scratch/bin"
ln -s "$source/tests/scripts/fake_mmdebstrap.sh" "$scratch/bin/mmdebstrap"

case_signal_running() { # SIGNAL
    run_test_on first at-once sh -c 'echo "first: made"'
    wait_for_end first 120
    expect_status first 0
    run_test_on run at-once sh -c "$report_and_wait"
    wait_for_line run 'running: '
    mnt=$(field_of_line run 'running: ' 1)
    pid_namespace=$(field_of_line run 'running: ' 2)
    hold_namespaces "$mnt" "$pid_namespace"
    kill -"$1" "$(pid_of run)"
    if [ "$1" = TERM ]; then
        wait_for_end run 60
        expect_status run 143
        expect_no_process_in "$mnt" "the run's mount namespace"
    else
        wait_until 60 "the run's namespaces to end after its SIGKILL" no_process_in "$mnt" "$pid_namespace"
    fi
    expect_no_process_in "$pid_namespace" "the run's pid namespace"
    expect_cache "$root_alone"
    expect_next_run_whole
}

case_signal_making() { # SIGNAL
    run_test_on make gated sh -c 'echo "make: ran"'
    wait_for_line make 'making: '
    mnt=$(field_of_line make 'making: ' 2)
    pid_namespace=$(field_of_line make 'making: ' 3)
    [ "$pid_namespace" != "$(readlink /proc/self/ns/pid)" ] ||
        fail "mmdebstrap runs in this machine's own namespaces, where its processes and mounts outlive the run"
    hold_namespaces "$mnt" "$pid_namespace"
    kill -"$1" "$(pid_of make)"
    if [ "$1" = TERM ]; then
        wait_for_end make 60
        expect_status make 143
        expect_no_process_in "$mnt" "mmdebstrap's mount namespace"
        expect_cache ''
    else
        wait_until 60 "mmdebstrap's namespaces to end after the run's SIGKILL" no_process_in "$mnt" "$pid_namespace"
        expect_cache "$root_alone.partial.*"
    fi
    expect_no_process_in "$pid_namespace" "mmdebstrap's pid namespace"
    expect_next_run_whole
}

case_side_by_side() {
    run_test_on one gated sh -c 'echo "one: ran"'
    wait_for_line one 'making: '
    run_test_on two gated sh -c 'echo "two: ran"'
    wait_until 120 "the second run to wait for the first, or to make the root too" \
        grep -q -e '^test-on: waiting for' -e '^making: ' "$scratch/two.out"
    if grep -q '^making: ' "$scratch/two.out"; then
        fail "two runs made the same root at once"
    fi
    touch "$scratch/gate"
    wait_for_end one 120
    wait_for_end two 120
    expect_status one 0
    expect_status two 0
    grep -q '^two: ran' "$scratch/two.out" || fail "the second run's command did not run"
    grep -q 'root is cached' "$scratch/two.out" || fail "the second run did not take the root the first made"
    expect_cache "$root_alone"
    root=$(ls -d "$cache"/trixie-*)
    entries=$(LC_ALL=C ls -A "$root")
    case $entries in
    *partial*) fail "a partial root was moved into the root: $entries" ;;
    esac
}

case $1 in
term_running) case_signal_running TERM ;;
kill_running) case_signal_running KILL ;;
term_making) case_signal_making TERM ;;
kill_making) case_signal_making KILL ;;
side_by_side) case_side_by_side ;;
esac
echo "PASS: $1"
