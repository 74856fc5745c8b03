#!/usr/bin/env bash
# Builds the Debian package build/package/tintorel_<version>_<architecture>.deb from a
# Release build, checks it with lintian, and installs it on a clean Debian 12: a minimal
# system made with debootstrap (kept in $TINTOREL_CHROOT_CACHE, by default
# /var/cache/tintorel-test, for the next run), where apt resolves its dependencies, the
# program answers --version and --help, its menu entry and icon are there, fontconfig finds
# the fonts it asks for, and the window it opens on a virtual X server is drawn as the same
# program draws it outside (scripts/clean-install-check.sh). As root (debootstrap and
# chroot need it).
#   bash scripts/package.sh              # all of it
#   bash scripts/package.sh --no-clean   # without the clean system
set -euo pipefail
cd "$(dirname "$0")/.."
TINTOREL_EXTRA_PACKAGES="${TINTOREL_EXTRA_PACKAGES:-} dpkg-dev lintian debootstrap" bash scripts/deps.sh

build=build/package
# Debian's hardening flags, as a Debian package build gives them.
export CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTINTOREL_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j2
rm -f "$build"/tintorel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tintorel_*.deb)
echo "== $deb"
dpkg-deb --info "$deb"

echo "== lintian"
# Errors fail the run; warnings are shown.
lintian --fail-on error --info "$deb"

[ "${1:-}" = "--no-clean" ] && exit 0
bash scripts/clean-install-check.sh "$deb"
