#!/usr/bin/env bash
# Genarbo writes its own key through WritePrivateProfileStringW N times, up to 150 ms apart,
# while the program's saves run in a loop, under one wineserver: Genarbo's last value and
# every colour of one save are in the profile, with every other setting as it was, as the
# profile calls read them (Wine's own writes respace the lines they rewrite). Counted and
# said, not failed: saves that Genarbo kept from landing, and Genarbo's writes that Windows
# refused (WritePrivateProfileStringW opens the profile without sharing its removal, so
# that it cannot open it in the instant in which a save's rename still holds the new file).
# Usage: other_writer.sh SAVE_LOOP.exe PROFILE_WRITER.exe FIXTURE N
set -euo pipefail
. "$(dirname "$0")/WineTest.sh"
loop=$1 writer=$2 writes=$4
make_sets "$loop" "$3"
profile=$work/Genarbo.ini
cp "$work/A.ini" "$profile"
start_loop "$loop" "$profile" endure
start=$(date +%s%N)
read -r failed written < <("$wine" "$writer" "Z:$profile" write "$writes" 150 | tr -d '\r')
ms=$((($(date +%s%N) - start) / 1000000))
kill_loop || fail "the save loop ended: $(cat "$work/loop.log")"
last=$("$wine" "$writer" "Z:$profile" read Genarbo Teller | tr -d '\r')
[ "$last" = "$written" ] || fail "Genarbo's last write ($written) is lost: $last"
# Without Genarbo's key the profile reads as set A or B.
dump() { "$wine" "$writer" "Z:$1" dump; }
dump "$profile" >"$work/now.txt"
cmp -s "$work/now.txt" <(dump "$work/A.ini") || cmp -s "$work/now.txt" <(dump "$work/B.ini") ||
    fail "the colours or the other settings are not as saved: $(cat "$work/now.txt")"
saved=$(grep -c '^saved' "$work/loop.log" || true)
said=$(($(grep -vc -e '^saved' -e '^ready' "$work/loop.log" || true)))
echo "$writes writes by Genarbo in $ms ms, $failed of them refused; meanwhile $saved saves" \
     "landed and $said were said to have failed; Genarbo's last value and one save's" \
     "colours kept"
[ "$saved" -gt 0 ] || fail "no save landed: $(sort "$work/loop.log" | uniq -c)"
