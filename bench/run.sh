#!/usr/bin/env bash
# Builds the benchmarks (Release) and prints the whole table of ratios: every benchmark runs
# under its own virtual X server, with interleaved repetitions, and its rows are gathered
# at the end; it fails where a benchmark found that the work it timed was not done. Usage: bench/run.sh [--no-build] [build folder]; the full output goes to
# <folder>/bench.log.
set -euo pipefail
cd "$(dirname "$0")/.."
build_first=1
if [ "${1:-}" = --no-build ]; then
    build_first=0
    shift
fi
build=${1:-build/bench}

if [ $build_first = 1 ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTINTOREL_BENCH=ON -DTINTOREL_TESTS=OFF >/dev/null
    cmake --build "$build" -j2 --target IniFile_bench Readability_bench MainForm_bench Magnifier_bench profiles_bench startup_bench >/dev/null
fi

log="$build/bench.log"
: >"$log"
run() {
    echo "== $*" | tee -a "$log" >&2
    xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$@" 2>&1 | tee -a "$log" >&2
}
run "$build/bench/startup_bench"
run "$build/bench/IniFile_bench"
run "$build/bench/profiles_bench"
run "$build/bench/Readability_bench"
run "$build/bench/MainForm_bench"
run "$build/bench/Magnifier_bench"

echo
echo "| measure | ratio of the medians | lowest-highest over the repetitions | medians | goal |"
echo "|---|---|---|---|---|"
grep -o 'RATIO | .*' "$log" | sed 's/^RATIO | /| /; s/$/ |/'
# A benchmark that could not show its work was done has no figure worth printing.
if grep -q 'ERROR OCCURRED' "$log"; then
    echo "benchmarks failed their checks (ERROR OCCURRED in $log)" >&2
    exit 1
fi
