#!/usr/bin/env bash
# A saving process killed (kill -9 of the Wine process) at random moments, N times: the
# profile holds set A or set B, every byte, each time; half of the runs with a second name
# for the profile (a hard link), so that it is written in place and the next start puts
# back what a killed write left. Usage: killed_saves.sh SAVE_LOOP.exe FIXTURE N
set -euo pipefail
. "$(dirname "$0")/WineTest.sh"
loop=$1 runs=$3
make_sets "$loop" "$2"
profile=$work/Genarbo.ini
cp "$work/A.ini" "$profile"
ln "$profile" "$work/link.ini"
killed_in_place=0 recovered=0
for ((i = 0; i < runs; i++)); do
    if ((i == runs / 2)); then # from here on, one name: replaced
        rm "$work/link.ini"
    fi
    start_loop "$loop" "$profile"
    sleep "0.0$((RANDOM % 10))$((RANDOM % 10))"
    kill_loop || fail "the save loop ended: $(cat "$work/loop.log")"
    if [ -e "$work/link.ini" ]; then
        killed_in_place=$((killed_in_place + 1))
        [ -n "$(ls "$work/recovery")" ] && recovered=$((recovered + 1))
        "$wine" "$loop" "Z:$work/recovery" "Z:$profile" recover || fail "run $i: no recovery"
        [ -z "$(ls "$work/recovery")" ] || fail "run $i: recovery left $(ls "$work/recovery")"
        cmp -s "$profile" "$work/link.ini" || fail "run $i: the two names differ"
    fi
    is_a_set "$profile" ||
        fail "run $i: the profile holds neither set: $(ls -la "$work"; cat -A "$profile" | head -5)"
done
leftovers=$(find "$work" -maxdepth 1 -name '.Genarbo.ini.tintorel-*' | wc -l)
echo "$runs saves killed ($killed_in_place in place, $recovered of them with a journal left" \
     "and put right at the next start); every time the profile held set A or B;" \
     "$leftovers save files left for the next save to remove"
