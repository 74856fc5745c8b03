#!/usr/bin/env bash
# tintorel.exe under Wine on the virtual X server, used as a person uses it: Genarbo's
# folder C:\Genarbo is known from the settings, "Standaard Genarbo kleuren" and then
# "Bewaar kleuren in actuele profiel" are pressed. The current profile then holds Genarbo's
# own colours, as GetPrivateProfileStringW reads them, and every other byte as it was.
# Usage: window_save.sh FOLDER_OF_TINTOREL.exe PROFILE_WRITER.exe E2E_FIXTURES
set -euo pipefail
. "$(dirname "$0")/WineTest.sh"
program=$1 writer=$2 fixtures=$3
drive_c=$WINEPREFIX/drive_c
genarbo=$drive_c/Genarbo
settings="$drive_c/users/$(id -un)/AppData/Local/AInstellingen"
rm -rf "$genarbo" "$settings"
mkdir -p "$genarbo" "$settings"
cp "$fixtures/Genarbo.iniprogram" "$fixtures/Familie.ini" "$genarbo/"
printf '[options]\r\ncGenarboMap=C:\\Genarbo\r\n' >"$settings/Tintorel.ini"

start=$(date +%s%N)
"$wine" "$program/tintorel.exe" >"$work/tintorel.log" 2>&1 &
pid=$!
trap 'kill -9 $pid 2>/dev/null || true; rm -rf "$work" "$genarbo" "$settings"' EXIT
window=
for ((tries = 0; tries < 300; tries++)); do
    window=$(xdotool search --onlyvisible --name '^Tintorel' 2>/dev/null | head -1 || true)
    [ -z "$window" ] || break
    sleep 0.05
done
[ -n "$window" ] || fail "no window: $(cat "$work/tintorel.log")"
echo "window shown after $((($(date +%s%N) - start) / 1000000)) ms"
sleep 1 # the profile loaded and the window painted
eval "$(xdotool getwindowgeometry --shell "$window")"
press() { # a button's middle, from the window's top left corner
    xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1
    sleep 0.5
}
press 874 310 # "Standaard Genarbo kleuren"
press 874 240 # "Bewaar kleuren in actuele profiel"

declare -A defaults=([ColorStandard]=0 [ColorAncestors]=7798844 [ColorTreeRoot]=255
    [ColorDescendants]=32768 [ColorSelection]=15263976 [ColorFrame]=13883868
    [ColorPrimary]=16777211 [ColorSecondary]=15793151 [ColorMale]=13434879
    [ColorFemale]=16764159 [ColorUnknown]=16777215)
expected=$work/expected.ini
cp "$fixtures/Familie.ini" "$expected"
for key in "${!defaults[@]}"; do
    sed -i "s/^$key=[^\r]*/$key=${defaults[$key]}/" "$expected"
done
for ((tries = 0; tries < 100; tries++)); do
    cmp -s "$genarbo/Familie.ini" "$expected" && break
    sleep 0.1
done
cmp -s "$genarbo/Familie.ini" "$expected" ||
    fail "the profile is not as saved: $(diff <(cat -A "$expected") <(cat -A "$genarbo/Familie.ini"))"
for key in "${!defaults[@]}"; do
    section=PreferencesScreen
    case $key in ColorMale | ColorFemale | ColorUnknown) section=PreferencesReportGraphic ;; esac
    value=$("$wine" "$writer" 'C:\Genarbo\Familie.ini' read "$section" "$key" | tr -d '\r')
    [ "$value" = "${defaults[$key]}" ] || fail "Windows reads $key=$value"
done
cmp -s "$genarbo/Genarbo.iniprogram" "$fixtures/Genarbo.iniprogram" ||
    fail "Genarbo's program file was written"
echo "saved through the window: Genarbo's colours in the profile, every other byte kept"
