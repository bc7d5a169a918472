#!/usr/bin/env bash
# Builds, once, a minimal Debian 12 root that stands for a desktop without Qt: debootstrap's
# minbase plus the X client, graphics, font, bus, GLib and sound-server libraries every desktop
# has (what src/app/carried_qt/not_carried.txt leaves to the system; GStreamer and Wayland
# excepted, which the player does without), and nothing of Qt.
# Usage: make_root.sh ROOT. A finished root is marked by ROOT/.complete; a failed or broken
# attempt is removed, so the next run starts again. Prints why and exits 3 when it cannot run.
set -euo pipefail

root=$1
if [[ $(id -u) -ne 0 ]]; then
    echo "building and entering the root needs root (debootstrap, chroot)" >&2
    exit 3
fi
mkdir -p "$(dirname "$root")"
# Tests running side by side build it once: the others wait for the first.
exec 9>"$root.lock"
flock 9
packages=libx11-6,libxcb1,libgl1,libegl1,libopengl0,libfontconfig1,fonts-dejavu-core
packages+=,libdbus-1-3,libglib2.0-0,libpulse0
# A root built from another list is built again.
if [[ -e $root/.complete && $(cat "$root/.complete") == "$packages" ]]; then
    exit 0
fi
if ! command -v debootstrap >/dev/null; then
    echo "debootstrap is not installed (scripts/setup installs it)" >&2
    exit 3
fi
mirror=${CARVELLE_DEBIAN_MIRROR:-http://deb.debian.org/debian}
rm -rf "$root.part"
if ! debootstrap --variant=minbase --include="$packages" bookworm "$root.part" "$mirror" \
    >"$root.log" 2>&1; then
    rm -rf "$root.part"
    echo "debootstrap failed (no network or mirror?); see $root.log:" >&2
    tail -3 "$root.log" >&2
    exit 3
fi
# The root is a machine's state, not a cache of packages.
rm -rf "$root.part"/var/cache/apt/archives/*.deb "$root.part"/var/lib/apt/lists/*
echo "$packages" >"$root.part/.complete"
rm -rf "$root"
mv "$root.part" "$root"
