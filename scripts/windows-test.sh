#!/usr/bin/env bash
# Runs the Windows build's tests (build/win, made by scripts/windows.sh) under Wine on a
# virtual X server, in a Wine prefix of their own (build/win-wine), made on the first run.
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEPREFIX=$PWD/build/win-wine WINEDEBUG=-all
# No Mono or Gecko installers asked for: the tests need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Where Wine finds the DLLs the test programs need: Qt's and the mingw runtime.
gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
export WINEPATH="Z:$PWD/build/winqt/prefix/bin;Z:$gcc_dir;Z:/usr/x86_64-w64-mingw32/lib"
run() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    run /usr/lib/wine/wine64 wineboot --init
    /usr/lib/wine/wineserver --wait
fi
status=0
run ctest --test-dir build/win --output-on-failure -j2 || status=$?
/usr/lib/wine/wineserver --kill || true
exit $status
