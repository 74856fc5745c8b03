#!/usr/bin/env bash
# Builds Tintorel for 64-bit Windows from this tree with Debian's mingw-w64, and makes what a
# Windows user gets: build/win/tintorel-<version>-win64.zip (tintorel.exe at its top, with
# Qt's DLLs and plugins, the mingw runtime, the help and Qt's Dutch texts beside it) and the
# installer build/win/tintorel-<version>-win64.msi. As root on Debian 12.
# Qt for Windows is unpacked from ../shared/winqt/ (or $TINTOREL_WINQT, a tar.xz made by
# scripts/windows-qt.sh) when it is there, and otherwise built from Debian's source
# packages by scripts/windows-qt.sh (about 30 minutes on 2 cores).
#   bash scripts/windows.sh           # the zip and the installer
#   bash scripts/windows.sh --test    # and then the Windows tests under Wine
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-2}

packages=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev-tools qt6-translations-l10n
          librsvg2-bin imagemagick fp-utils wixl zip xz-utils googletest wine64
          xvfb xauth xdotool)
missing=()
for p in "${packages[@]}"; do
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" = "install ok installed" ] ||
        missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    flock /tmp/apt.lock apt-get update -qq
    DEBIAN_FRONTEND=noninteractive flock /tmp/apt.lock \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Qt 6.4.2 and Little CMS for Windows, unpacked once per tarball.
winqt=$PWD/build/winqt
tarball=${TINTOREL_WINQT:-../shared/winqt/qt-6.4.2-mingw-w64.tar.xz}
if [ ! -f "$tarball" ]; then
    tarball=$winqt/qt-6.4.2-mingw-w64.tar.xz
    [ -f "$tarball" ] || JOBS=$jobs bash scripts/windows-qt.sh build/winqt-work "$tarball"
fi
tarball=$(readlink -f "$tarball")
if [ "$(cat "$winqt/prefix/.unpacked-from" 2>/dev/null)" != "$tarball" ]; then
    rm -rf "$winqt/prefix"
    mkdir -p "$winqt"
    tar -C "$winqt" -xJf "$tarball"
    echo "$tarball" >"$winqt/prefix/.unpacked-from"
fi
export WINQT_PREFIX=$winqt/prefix
toolchain=$PWD/cmake/mingw-w64.cmake

# GoogleTest for the Windows tests, from Debian's source, into the same prefix.
if [ ! -f "$WINQT_PREFIX/lib/libgtest.a" ]; then
    cmake -S /usr/src/googletest -B build/win-gtest -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$WINQT_PREFIX" >/dev/null
    cmake --build build/win-gtest -j"$jobs" >/dev/null
    cmake --install build/win-gtest >/dev/null
fi

build=build/win
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DTINTOREL_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs"
stage=$build/stage
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
# Without their debugging information (libstdc++ alone has 20 MB of it).
find "$stage" \( -name '*.dll' -o -name '*.exe' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache CMAKE_PROJECT_VERSION)
name=tintorel-$version-win64

rm -f "$build/$name.zip"
(cd "$stage" && zip -q -r -9 -X "../$name.zip" tintorel.exe .)

# The installer: every file of the folder but the program (the installer's own component)
# listed by wixl-heat.
find "$stage" -type f ! -name tintorel.exe | sort |
    wixl-heat --prefix "$stage/" --directory-ref INSTALLDIR --component-group ProgramFolder \
        --var var.StageDir --win64 >"$build/program-folder.wxs"
wixl --arch x64 -D Win64=yes -D Version="$version" -D StageDir="$stage" \
    -D Icon="$build/resources/tintorel.ico" -D Manufacturer="$(cache TINTOREL_RIGHTS_HOLDER)" \
    -D Homepage="$(cache TINTOREL_HOMEPAGE)" \
    -o "$build/$name.msi" packaging/windows/tintorel.wxs "$build/program-folder.wxs"
ls -l "$build/$name.zip" "$build/$name.msi"

if [ "${1:-}" = --test ]; then
    bash scripts/windows-test.sh
fi
