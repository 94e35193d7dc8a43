#!/bin/sh
# check_roots.sh CASE: the functions of scripts/roots.sh, which keep the
# cache of Debian roots that scripts/test-on runs in, against scratch caches.
#   prune         old roots go, the current and the one before stay, and
#                 nothing outside the cache goes, whatever its path holds
#   prune_in_use  a root that a run has as its lower layer stays
#   collect       partial roots of killed runs go, with what is mounted in
#                 them, and nothing reached through those mounts (as root)
#   write         nothing is written into a root through a symbolic link
set -eu
# shellcheck source=tests/scripts/testing.sh
. "$(dirname "$0")/testing.sh"
# shellcheck source=scripts/roots.sh
. "$source/scripts/roots.sh"

[ $# -eq 1 ] || fail "usage: check_roots.sh CASE"

# A directory that stands for a root, with its time set to DAYS days ago.
make_root() { # PATH DAYS
    mkdir -p "$1/etc"
    echo root >"$1/etc/os-release"
    touch -d "$2 days ago" "$1"
}

expect_entries() { # DIRECTORY EXPECTED (the names in it, sorted, one a line)
    [ -d "$1" ] || fail "$1 is gone"
    actual=$(LC_ALL=C ls -A "$1")
    [ "$actual" = "$2" ] || fail "$1 holds:
$actual
expected:
$2"
}

case_prune() {
    # Each cache path has a blank, which xargs splits at, or a quote, which it
    # reads as its own; beside it lies the folder its first word names.
    for name in 'zeplo cache' "zeplo cache's" 'zeplo "roots"'; do
        base=$scratch/$(printf %s "$name" | tr -c 'a-z' _)
        cache=$base/$name
        mkdir -p "$base/zeplo"
        echo kept >"$base/zeplo/beside the cache"
        make_root "$cache/trixie-0000000000000001" 9
        make_root "$cache/trixie-0000000000000002.stale.41" 8
        make_root "$cache/trixie-0000000000000003" 3
        make_root "$cache/trixie-0000000000000004" 0
        make_root "$cache/trixie-0000000000000004.partial.42" 0
        make_root "$cache/bookworm-0000000000000005" 20
        prune_roots "$cache" trixie "$cache/trixie-0000000000000004" ||
            fail "the prune of '$cache' failed"
        expect_entries "$base/zeplo" 'beside the cache'
        expect_entries "$cache" 'bookworm-0000000000000005
trixie-0000000000000003
trixie-0000000000000004
trixie-0000000000000004.partial.42'
    done
}

case_prune_in_use() {
    cache=$scratch/cache
    make_root "$cache/trixie-0000000000000001" 9
    make_root "$cache/trixie-0000000000000002" 8
    make_root "$cache/trixie-0000000000000003" 0
    # A run beside this one has the oldest as its overlay's lower layer.
    sh -c 'exec 8<"$1"; flock -s 8; echo >"$2"; exec sleep 100000' sh \
        "$cache/trixie-0000000000000001" "$scratch/locked" &
    user=$!
    background="$background $user"
    wait_until 60 "the root's user to lock it" test -e "$scratch/locked"
    prune_roots "$cache" trixie "$cache/trixie-0000000000000003"
    expect_entries "$cache" 'trixie-0000000000000001
trixie-0000000000000002
trixie-0000000000000003'
    kill "$user"
    wait "$user" 2>/dev/null || :
    prune_roots "$cache" trixie "$cache/trixie-0000000000000003"
    expect_entries "$cache" 'trixie-0000000000000002
trixie-0000000000000003'
}

case_collect() {
    cache="$scratch/zeplo cache's \"roots\""
    mkdir -p "$cache" "$scratch/outside"
    echo kept >"$scratch/outside/canary"
    # A run that has ended, killed while mmdebstrap made its root, left
    # mmdebstrap's mounts in it: /dev bound from elsewhere (here a folder
    # with something to lose), devpts in that, /proc, and /sys.
    sh -c : &
    ended=$!
    wait "$ended"
    partial=$cache/trixie-0000000000000001.partial.$ended
    mkdir -p "$partial/dev" "$partial/proc" "$partial/sys" "$partial/usr/bin"
    echo partial >"$partial/usr/bin/tool"
    mount --bind "$scratch/outside" "$partial/dev"
    mkdir -p "$partial/dev/pts"
    mount -t tmpfs devpts "$partial/dev/pts"
    mount -t tmpfs proc "$partial/proc"
    mount -t tmpfs sys "$partial/sys"
    # A run that still lives (one that takes no lock of the cache) is making another.
    sleep 100000 &
    living=$!
    background="$background $living"
    make_root "$cache/trixie-0000000000000002.partial.$living" 0
    make_root "$cache/trixie-0000000000000003" 0
    collect_partials "$cache"
    expect_entries "$cache" "trixie-0000000000000002.partial.$living
trixie-0000000000000003"
    expect_entries "$scratch/outside" 'canary
pts'
    escaped=$(printf %s "$cache" | sed 's/ /\\040/g')
    if grep -F "$escaped" /proc/self/mountinfo; then
        fail "mounts are left in the cache"
    fi
}

case_write() {
    mkdir -p "$scratch/outside/etc" "$scratch/outside/work"
    echo "this machine's" >"$scratch/outside/etc/resolv.conf"
    # The root's files are links to this machine's, one to a file that is
    # missing; another root's /etc is one, and a third's /work.
    root=$scratch/root
    mkdir -p "$root/etc"
    ln -s "$scratch/outside/etc/resolv.conf" "$root/etc/resolv.conf"
    ln -s "$scratch/outside/etc/machine-id" "$root/etc/machine-id"
    echo 'nameserver 192.0.2.1' | write_in_root "$root" etc/resolv.conf
    echo 0123456789abcdef | write_in_root "$root" etc/machine-id
    [ ! -L "$root/etc/resolv.conf" ] && [ "$(cat "$root/etc/resolv.conf")" = 'nameserver 192.0.2.1' ] ||
        fail "the root's resolv.conf is not the one written"
    [ ! -L "$root/etc/machine-id" ] && [ "$(cat "$root/etc/machine-id")" = 0123456789abcdef ] ||
        fail "the root's machine-id is not the one written"
    linked_etc=$scratch/linked-etc
    mkdir -p "$linked_etc"
    ln -s "$scratch/outside/etc" "$linked_etc/etc"
    if echo 'nameserver 192.0.2.1' | write_in_root "$linked_etc" etc/resolv.conf; then
        fail "a write through the root's linked /etc succeeded"
    fi
    linked_work=$scratch/linked-work
    mkdir -p "$linked_work"
    ln -s "$scratch/outside/work" "$linked_work/work"
    if make_dir_in_root "$linked_work" work/zeplo; then
        fail "a folder was made through the root's linked /work"
    fi
    expect_entries "$scratch/outside/etc" resolv.conf
    [ "$(cat "$scratch/outside/etc/resolv.conf")" = "this machine's" ] ||
        fail "this machine's resolv.conf was written"
    expect_entries "$scratch/outside/work" ''
}

case $1 in
prune | prune_in_use | write) ;;
collect)
    require_root "mounts in partial roots"
    in_own_mount_namespace "$@"
    ;;
*) fail "no case $1" ;;
esac
trap cleanup_scratch EXIT
make_scratch
"case_$1"
echo "PASS: $1"
