#!/usr/bin/env bash
# Installs what is missing, builds Tintorel and starts it. The build in build/release is
# whole (help, icons, manual page), so that `cmake --install build/release` works after it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTINTOREL_TESTS=OFF >/dev/null
cmake --build build/release -j2
exec build/release/src/tintorel "$@"
