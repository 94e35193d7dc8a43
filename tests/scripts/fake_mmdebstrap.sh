#!/bin/sh
# Stands in for mmdebstrap in the runner's tests, on PATH as mmdebstrap: makes
# in TARGET, the argument before the last, a root of this machine's shell and
# the few tools the tests run in it, in a moment. With FAKE_MMDEBSTRAP_GATE
# set, it first does as mmdebstrap does while it works, with a file system
# mounted in the root, says so on standard output ("making: PID MNT PID-NS",
# its process and namespaces) and waits until the file that names exists.
set -eu
target=
previous=
for argument; do
    target=$previous
    previous=$argument
done
cat >/dev/null # the sources, given on standard input
mkdir -p "$target"

if [ -n "${FAKE_MMDEBSTRAP_GATE:-}" ]; then
    mkdir "$target/proc"
    mount -t tmpfs proc "$target/proc"
    echo "making: $$ $(readlink /proc/self/ns/mnt) $(readlink /proc/self/ns/pid)"
    while [ ! -e "$FAKE_MMDEBSTRAP_GATE" ]; do sleep 0.1; done
    umount "$target/proc"
fi

cd "$target"
mkdir -p dev etc mnt proc run sys tmp usr/bin
ln -s usr/bin bin
for tool in sh env readlink sleep; do
    binary=$(readlink -f "$(command -v "$tool")")
    cp "$binary" "usr/bin/$tool"
    ldd "$binary" | awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^\//) print $i }' | while read -r library; do
        cp -L --parents "$library" .
    done
done
touch etc/machine-id
