# What the tests of the scripts share, sourced by each: failing, skipping a
# test that cannot run here, waiting on what a test observes, and a scratch
# folder of the test's own. Sets source to the repository's top folder.

# shellcheck disable=SC2034 # used by the tests that source this
source=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Ends the test as skipped (CTest's SKIP_RETURN_CODE), or in CI, where every
# test must run, as failed.
skip() {
    [ "${CI:-}" = true ] && fail "cannot run in CI: $*"
    echo "SKIP: $*"
    exit 77
}

require_root() {
    [ "$(id -u)" -eq 0 ] || skip "needs root ($*)"
}

# Runs COMMAND until it succeeds. LIMIT only bounds a wait that fails, and is
# generous for a busy machine.
wait_until() { # LIMIT WHAT COMMAND...
    limit=$1 what=$2
    shift 2
    deadline=$(($(date +%s) + limit))
    until "$@"; do
        [ "$(date +%s)" -le "$deadline" ] || fail "timed out after $limit s waiting for $what"
        sleep 0.1
    done
}

# Runs the test again in a mount namespace of its own with its scratch folder
# on a tmpfs there, so that whatever the test or what it tries mounts goes
# with it however it ends. The tests that mount call it first.
in_own_mount_namespace() { # "$@" of the test
    [ "${ZEPLO_TEST_OWN_MOUNTS:-}" = yes ] && return 0
    ZEPLO_TEST_OWN_MOUNTS=yes exec unshare --mount --propagation private "$0" "$@"
}

# Makes $scratch, removed when the test ends (cleanup_scratch, from the
# test's EXIT trap, which also ends the processes whose ids the test added to
# $background), and goes there, so that even a wrong relative path stays
# inside it.
make_scratch() {
    scratch=$(mktemp -d)
    [ "${ZEPLO_TEST_OWN_MOUNTS:-}" = yes ] && mount -t tmpfs -o mode=700 scratch "$scratch"
    cd "$scratch" || exit
}

background=
cleanup_scratch() {
    for pid in $background; do
        kill -KILL "$pid" 2>/dev/null || :
    done
    [ -n "${scratch:-}" ] || return 0
    cd /
    if [ "${ZEPLO_TEST_OWN_MOUNTS:-}" = yes ]; then
        umount --lazy "$scratch"
        rmdir "$scratch"
    else
        rm -rf "$scratch"
    fi
}
