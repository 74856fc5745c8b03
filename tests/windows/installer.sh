#!/usr/bin/env bash
# The installer installed and removed silently (msiexec /qn) in the tests' Wine prefix:
# the program in Program Files, the Start menu entry, the entry in the list of programs;
# the removal takes all of them and leaves the user's settings, restore points and
# Genarbo's profiles alone. Usage: installer.sh TINTOREL.msi
set -euo pipefail
. "$(dirname "$0")/WineTest.sh"
msi=$(readlink -f "$1")
[ -f "$msi" ] || fail "no installer at $msi (scripts/windows.sh makes it)"
drive_c=$WINEPREFIX/drive_c
program="$drive_c/Program Files/Tintorel"
# All users' Start menu, where Windows puts a machine-wide program's entry (Wine puts it in
# the user's own).
menu_entry() { find "$drive_c" -path '*/Start Menu/Programs/Tintorel.lnk'; }
uninstall_entry() {
    "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | grep -x ' *DisplayName *REG_SZ *Tintorel' || true
}
# What the user has and Genarbo has, which no installer may touch.
user=$(id -un)
settings="$drive_c/users/$user/AppData/Local/AInstellingen"
mkdir -p "$settings/Herstelpunten" "$drive_c/Genarbo"
echo "[Tintorel]" >"$settings/Tintorel.ini"
echo "point" >"$settings/Herstelpunten/point.tintorel"
cp "$(dirname "$0")/../fixtures/ini/profile.ini" "$drive_c/Genarbo/Genarbo.ini"
before=$(cd "$drive_c" && find "users/$user/AppData/Local/AInstellingen" Genarbo -type f -exec md5sum {} + | sort)

"$wine" msiexec /i "Z:$msi" /qn || fail "msiexec /i exited with $?"
[ -f "$program/tintorel.exe" ] && [ -f "$program/platforms/qwindows.dll" ] &&
    [ -f "$program/translations/qtbase_nl.qm" ] || fail "the program is not in Program Files"
[ -n "$(menu_entry)" ] || fail "no Start menu entry"
[ -n "$(uninstall_entry)" ] || fail "no entry in the list of programs"

"$wine" msiexec /x "Z:$msi" /qn || fail "msiexec /x exited with $?"
[ ! -e "$program" ] || fail "left in Program Files: $(ls "$program")"
[ -z "$(menu_entry)" ] || fail "the Start menu entry is left"
[ -z "$(uninstall_entry)" ] || fail "the entry in the list of programs is left"
after=$(cd "$drive_c" && find "users/$user/AppData/Local/AInstellingen" Genarbo -type f -exec md5sum {} + | sort)
[ "$after" = "$before" ] || fail "the removal touched the user's files: $after"
rm -rf "$settings" "$drive_c/Genarbo"
echo "installed and removed silently; settings, restore points and profiles kept"
