#!/usr/bin/env bash
# A full drive: a small tmpfs with no room left, given to Wine as drive T:. A save that
# needs more room than there is (replacing the profile, or writing it in place where it has
# a second name and grows) says "Unable to write to" and leaves the profile byte for byte
# as it was, with nothing beside it. Needs root to mount (else skipped, exit 77).
# Usage: full_drive.sh SAVE_LOOP.exe FIXTURE
set -euo pipefail
. "$(dirname "$0")/WineTest.sh"
loop=$1
drive=$work/drive
mkdir -p "$drive" "$work/recovery"
mount -t tmpfs -o size=64k tmpfs "$drive" 2>/dev/null || { echo "cannot mount a tmpfs here"; exit 77; }
letter=$WINEPREFIX/dosdevices/t:
trap 'rm -f "$letter"; umount "$drive"; rm -rf "$work"' EXIT
ln -sfn "$drive" "$letter"
# Two pages exactly, so that any growth needs a page more.
profile=$drive/Genarbo.ini
cp "$2" "$profile"
while [ "$(stat -c %s "$profile")" -lt 8192 ]; do printf '; Genarbo\r\n' >>"$profile"; done
truncate -s 8192 "$profile"
mkdir -p "$drive/in place"
cp "$profile" "$drive/in place/Genarbo.ini"
ln "$drive/in place/Genarbo.ini" "$drive/in place/second name.ini"
dd if=/dev/zero of="$drive/filler" bs=4096 2>/dev/null || true # until the drive is full
for case in "Genarbo.ini" "in place/Genarbo.ini"; do
    before=$(md5sum <"$drive/$case")
    listing=$(ls -A "$drive" "$drive/in place")
    windows_path="T:\\${case//\//\\}"
    if output=$("$wine" "$loop" "Z:$work/recovery" "$windows_path" B 2>&1); then
        fail "$case: saved onto a full drive"
    fi
    output=${output%$'\r'}
    [ "$output" = "Unable to write to $windows_path" ] || fail "$case: said \"$output\""
    [ "$(md5sum <"$drive/$case")" = "$before" ] || fail "$case: the profile changed"
    [ "$(ls -A "$drive" "$drive/in place")" = "$listing" ] || fail "$case: files left: $(ls -A "$drive")"
    [ -z "$(ls -A "$work/recovery")" ] || fail "$case: a journal is left"
done
echo "a full drive: replacement and in-place save refused, both profiles whole"
