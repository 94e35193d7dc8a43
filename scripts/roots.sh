# The cache of Debian roots that scripts/test-on runs in, and the run's own
# side of it: pruning old roots, collecting what killed runs left, writing
# into a root, and the run in its namespaces. Sourced by scripts/test-on and
# by its tests (tests/scripts/), which call these functions on scratch caches.
#
# Runs share a cache by locks on its directories (flock): the cache's own is
# held by a run while it looks at the cache, and alone while it makes or
# prunes roots; a root's own is held, shared, by every run that has the root
# as its overlay's lower layer, for as long as the run lasts. Paths are only
# ever given as whole arguments, never split or read as options, so that a
# cache may have any name. The functions share their caller's variables, as
# sh has no local ones: each keeps to names of its own.

# Removes the roots of RELEASE in CACHE but KEPT and the newest of the others,
# kept for a run of another work tree beside this one (old package lists,
# mirrors and weeks). A root that a run has in use stays, to go in a later
# prune; partial roots are collect_partials'. Called with the cache's lock
# held alone.
prune_roots() { # CACHE RELEASE KEPT
    newest=
    for candidate in "$1/$2"-*; do
        is_other_root "$candidate" "$3" || continue
        # shellcheck disable=SC3013 # in dash's and bash's test, and POSIX.1-2024's
        if [ -z "$newest" ] || [ "$candidate" -nt "$newest" ]; then
            newest=$candidate
        fi
    done
    for candidate in "$1/$2"-*; do
        is_other_root "$candidate" "$3" && [ "$candidate" != "$newest" ] || continue
        if flock --nonblock --exclusive "$candidate" true; then
            echo "test-on: removing the old root $candidate"
            remove_tree "$candidate"
        else
            echo "test-on: $candidate is in use by another run; left for a later prune"
        fi
    done
}

is_other_root() { # CANDIDATE KEPT
    [ "$1" != "$2" ] && [ -d "$1" ] && [ ! -L "$1" ] || return 1
    case $1 in
    *.partial.*) return 1 ;;
    esac
}

# Removes the partial roots in CACHE that runs left when they were killed
# while mmdebstrap made them, with whatever is still mounted in them (where
# mmdebstrap ran in this machine's own mount namespace: its /proc, /sys and
# devpts). Called with the cache's lock held alone: a run holds it
# throughout the making, so a partial root found then is one whose run has
# ended. One whose run's process lives is left even so, for a run that takes
# no lock: partial roots are named after their run's process.
collect_partials() { # CACHE
    for left in "$1"/*.partial.*; do
        [ -d "$left" ] && [ ! -L "$left" ] || continue
        maker=${left##*.partial.}
        if kill -0 "$maker" 2>/dev/null; then
            echo "test-on: $left is being made by process $maker; left as it is"
            continue
        fi
        echo "test-on: removing $left, which a killed run left"
        remove_tree "$left"
    done
}

# Removes DIRECTORY, unmounting first whatever is mounted in it. Where a mount
# stays, nothing is removed, so that nothing is reached through one; and rm
# does not cross into another file system in any case.
remove_tree() { # DIRECTORY
    mounts_in "$1" | while IFS= read -r mount; do
        umount --lazy -- "$1/$mount" || :
    done
    if [ -n "$(mounts_in "$1")" ]; then
        echo "test-on: $1 still has file systems mounted in it; not removed" >&2
        return 1
    fi
    rm -rf --one-file-system -- "$1"
}

# The mount points in DIRECTORY (itself as "."), relative to it, the deepest
# first, from the kernel's table, which writes a path's blanks, tabs,
# newlines and backslashes as octal escapes.
mounts_in() { # DIRECTORY
    directory=$1 awk '
        function unescaped(path,   out) {
            out = ""
            while (match(path, /\\[0-7][0-7][0-7]/)) {
                out = out substr(path, 1, RSTART - 1) \
                    sprintf("%c", substr(path, RSTART + 1, 1) * 64 + substr(path, RSTART + 2, 1) * 8 + substr(path, RSTART + 3, 1))
                path = substr(path, RSTART + 4)
            }
            return out path
        }
        BEGIN { directory = ENVIRON["directory"] }
        {
            mount = unescaped($5)
            if (mount == directory)
                print "."
            else if (index(mount, directory "/") == 1)
                print substr(mount, length(directory) + 2)
        }
    ' /proc/self/mountinfo | LC_ALL=C sort -r
}

# Fails unless no part of PATH (relative) inside ROOT is a symbolic link. A
# root's links point into the root once it is the root of a chroot, but here,
# before, an absolute one would lead a write or a mount to this machine's
# own files.
check_in_root() { # ROOT PATH
    checked=$1 rest=$2
    while [ -n "$rest" ]; do
        checked=$checked/${rest%%/*}
        case $rest in
        */*) rest=${rest#*/} ;;
        *) rest= ;;
        esac
        if [ -L "$checked" ]; then
            echo "test-on: $checked is a symbolic link; nothing is written or mounted through it" >&2
            return 1
        fi
    done
}

# Writes standard input to the file PATH of ROOT, in place of whatever is
# there: a symbolic link is replaced, not followed.
write_in_root() { # ROOT PATH
    case $2 in
    */*) check_in_root "$1" "${2%/*}" || return 1 ;;
    esac
    rm -f -- "$1/$2"
    # noclobber: the file is created anew (O_EXCL), or the write fails.
    (set -C && cat >"$1/$2")
}

make_dir_in_root() { # ROOT PATH
    check_in_root "$1" "$2" && mkdir -p -- "$1/$2"
}

mount_in_root() { # ROOT PATH MOUNT-ARGUMENTS... (the source and options)
    target_root=$1 target=$2
    shift 2
    check_in_root "$target_root" "$target" && mount "$@" "$target_root/$target"
}

# The run, inside mount, pid and network namespaces of its own: the root
# image under an overlay whose upper layer, and everything the run writes,
# is a tmpfs that only this namespace sees, so that nothing of the run stays
# on disk or outlives it; the kernel's file systems; the repository, mounted
# (COMMIT empty) or cloned at COMMIT; then COMMAND as root of the chroot. The
# network is the namespace's own loopback: the root holds every package the
# command needs, and the X servers' and buses' abstract sockets, which are
# the network namespace's, are not shared with what runs beside it.
run_in_root() { # ROOT_IMAGE REPOSITORY COMMIT COMMAND...
    image=$1 repository=$2 commit=$3
    shift 3
    mount --make-rprivate /
    ip link set lo up
    # The tmpfs goes on the image's own /mnt, as this namespace alone sees
    # it; the overlay's paths are given relative to the image, as a comma,
    # colon or quote in the cache's path would be read in its options.
    mount_in_root "$image" mnt -t tmpfs -o mode=755 tmpfs
    cd "$image" || return
    mkdir mnt/upper mnt/work mnt/root
    mount -t overlay -o lowerdir=.,upperdir=mnt/upper,workdir=mnt/work overlay mnt/root
    root=$image/mnt/root
    mount_in_root "$root" proc -t proc proc
    mount_in_root "$root" sys --rbind /sys
    mount_in_root "$root" dev --bind /dev
    mount_in_root "$root" dev/pts --bind /dev/pts
    mount_in_root "$root" dev/shm -t tmpfs -o mode=1777 tmpfs
    mount_in_root "$root" run -t tmpfs -o mode=755 tmpfs
    # Tells what runs inside that it is in a root that test-on made, as
    # systemd's /run/systemd/container tells a container's.
    echo "${image##*/}" | write_in_root "$root" run/zeplo-test-on
    write_in_root "$root" etc/resolv.conf </etc/resolv.conf
    # A machine id of its own, as a booted system has: mmdebstrap leaves the
    # file empty for the first boot, and libdbus, which the fcitx5 plugin of
    # Qt loads, aborts the program without one.
    tr -d - </proc/sys/kernel/random/uuid | write_in_root "$root" etc/machine-id
    make_dir_in_root "$root" work/zeplo
    if [ -z "$commit" ]; then
        mount --bind -- "$repository" "$root/work/zeplo"
        echo "test-on: $repository mounted; running: $*"
    else
        git clone --quiet --no-hardlinks -- "$repository" "$root/work/zeplo"
        git -C "$root/work/zeplo" checkout --quiet --detach "$commit"
        echo "test-on: $commit cloned; running: $*"
    fi
    # The root's lock stays with unshare, outside: no descriptor of this
    # machine's directories goes into the chroot.
    exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 TERM="${TERM:-dumb}" ${CI:+CI=$CI} ${FUZZ_SECONDS:+FUZZ_SECONDS=$FUZZ_SECONDS} \
        sh -c "cd /work/zeplo && exec \"\$@\"" sh "$@" 8<&-
}
