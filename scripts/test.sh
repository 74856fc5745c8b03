#!/usr/bin/env bash
# Installs what is missing, builds Tintorel with warnings as errors, and runs every test
# (under a virtual X server, for the tests that need a real display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DTINTOREL_WERROR=ON >/dev/null
cmake --build build/test -j2
cd build/test
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2 "$@"
