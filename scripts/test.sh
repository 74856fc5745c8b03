#!/usr/bin/env bash
# Installs what is missing, builds Tintorel with warnings as errors, and runs every test
# (under a virtual X server, for the tests that need a real display; the end-to-end
# scenarios start X servers of their own); then builds Tintorel for Windows and runs its
# tests under Wine (scripts/windows.sh --test); then builds and runs the same tests but those
# scenarios once more with the address and undefined-behaviour sanitizers, and fuzzes the
# INI and colour code for a minute per target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

run_suite() { # build folder, ctest options, extra CMake options...
    local build=$1 ctest_options=$2
    shift 2
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTINTOREL_WERROR=ON "$@" >/dev/null
    cmake --build "$build" -j2
    (cd "$build" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2 $ctest_options)
}

run_suite build/test ""
bash scripts/windows.sh --test
# Qt and fontconfig keep caches alive until exit; leaks are not what this pass looks for.
# The end-to-end scenarios (label e2e) run in the first pass only, to keep the run short.
ASAN_OPTIONS=detect_leaks=0 run_suite build/test-sanitize "-LE e2e" -DTINTOREL_SANITIZE=ON
bash scripts/fuzz.sh
