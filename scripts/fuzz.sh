#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang and runs each: the INI reader and
# writer, the colour texts, and the colour box's writes. Fails when a target crashes or
# breaks one of its checks; the input that did it is kept as build/fuzz/crashes/<target>-*.
#   bash scripts/fuzz.sh          # the test command's short run: about a minute each, from
#                                 # the seeds alone with a fixed random seed, so that it
#                                 # gives the same verdict on every machine
#   bash scripts/fuzz.sh 3600     # an hour each of free search; the corpus grows in
#                                 # build/fuzz/corpus from run to run
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-}
TINTOREL_EXTRA_PACKAGES="${TINTOREL_EXTRA_PACKAGES:-} clang libclang-rt-14-dev" bash scripts/deps.sh

build=build/fuzz
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2

# Seeds: the INI fixtures as they are and with writes of existing and new keys after them;
# a few colour texts; a few writes into the colour box.
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds/ini" "$seeds/color_text" "$seeds/color_box" "$build/crashes"
for file in tests/fixtures/ini/*.ini tests/fixtures/profiles/*.ini; do
    name=$(basename "$file" .ini)
    cp "$file" "$seeds/ini/$name.ini"
    {
        cat "$file"
        printf '\n#=#writes#=#\nPreferencesScreen\x1fColorFrame\x1f255\x1f'
        printf 'preferencesscreen\x1fColorIncludeLists\x1f1\x1fNieuw\x1fKey\x1f"a value"\x1f'
        printf 'Sectie\x1fNaam\x1fCaf\xc3\xa9 \xe2\x82\xac\x1fGeneral\x1fName\x1f x\r\ny \x1f'
    } >"$seeds/ini/$name-writes"
done
for text in clRed CLBTNFACE '$00FF00FF' '-0x7FFFFFFF' ' +12345' 'x1F' 2147483647; do
    printf '%s' "$text" >"$seeds/color_text/$(printf '%s' "$text" | md5sum | cut -c1-8)"
done
printf '#ff0000' >"$seeds/color_box/red"
printf '#E2FEFD\0#12345G\0#FF0000XYZ\0X\0' >"$seeds/color_box/texts"
printf '\x01\x0f\x00\x00\xff\x01\x56\x34\x12\x00\x02\x02#\x00a\x00' >"$seeds/color_box/values"

failed=()
declare -A short_runs=([ini]=60000 [color_text]=600000 [color_box]=40000)
for target in ini color_text color_box; do
    if [ -n "$seconds" ]; then
        corpus="$build/corpus/$target"
        limits=(-max_total_time="$seconds")
        echo "== ${target}_fuzz for ${seconds} s"
    else
        corpus="$build/corpus-short/$target"
        rm -rf "$corpus"
        limits=(-seed=1 -runs="${short_runs[$target]}")
        echo "== ${target}_fuzz, ${short_runs[$target]} runs"
    fi
    mkdir -p "$corpus"
    # Qt keeps caches alive until exit; leaks are not what the box's run looks for.
    leaks=1
    [ "$target" = color_box ] && leaks=0
    if ! ASAN_OPTIONS=detect_leaks=$leaks "$build/${target}_fuzz" \
        "${limits[@]}" -timeout=10 -print_final_stats=1 \
        -dict="fuzz/$target.dict" -artifact_prefix="$build/crashes/$target-" \
        "$corpus" "$seeds/$target" 2>"$build/$target.log"; then
        tail -n 40 "$build/$target.log"
        failed+=("$target")
    fi
    grep -E '^(Done|stat::number_of_executed_units)' "$build/$target.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzzing found a fault in: ${failed[*]} (inputs in $build/crashes/)"
    exit 1
fi
