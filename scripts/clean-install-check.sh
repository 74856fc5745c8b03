#!/usr/bin/env bash
# Installs a Tintorel package on a clean, minimal Debian 12 and checks it as a user would
# meet it: apt resolves the dependencies, the program answers --version and --help in
# Dutch, its menu entry and icon are there, fontconfig finds every font family the program
# asks for, and the window it opens on a virtual X server is drawn pixel for pixel as the
# same program draws it outside the clean system. Both pictures, and where they differ,
# are kept in clean-install/ beside the package.
# The clean system is made once with debootstrap from the mirror the host's apt uses and
# kept in $TINTOREL_CHROOT_CACHE (by default /var/cache/tintorel-test); every run works on
# a fresh copy of it. As root.
#   bash scripts/clean-install-check.sh build/package/tintorel_1.1.0_amd64.deb
set -euo pipefail
deb=$(realpath "$1")
cache=${TINTOREL_CHROOT_CACHE:-/var/cache/tintorel-test}
pictures=$(dirname "$deb")/clean-install
started=$SECONDS

# The host's Debian mirrors for bookworm, its updates and security updates.
sources=$(apt-cache policy | awk '$3 ~ /^bookworm(-updates|-security)?\/main$/ {
    split($3, suite, "/"); print "deb " $2 " " suite[1] " main" }' | sort -u)
mirror=$(printf '%s\n' "$sources" | awk '$3 == "bookworm" { print $2; exit }')
[ -n "$mirror" ] || { echo "The host's apt knows no mirror of bookworm"; exit 1; }

if [ ! -x "$cache/bookworm/usr/bin/apt-get" ]; then
    echo "== debootstrap bookworm from $mirror into $cache/bookworm"
    rm -rf "$cache/bookworm.partial"
    mkdir -p "$cache"
    debootstrap --variant=minbase bookworm "$cache/bookworm.partial" "$mirror" >"$cache/debootstrap.log"
    mv "$cache/bookworm.partial" "$cache/bookworm"
fi

root=$(mktemp -d /var/tmp/tintorel-clean.XXXXXX)
cleanup() {
    for mount in dev/pts dev proc; do
        mountpoint -q "$root/$mount" && umount -l "$root/$mount"
    done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
cp -a "$cache/bookworm/." "$root/"
printf '%s\n' "$sources" >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp "$deb" "$root/tmp/"
# Commands in the clean system, and the picture outside it, run in the same plain environment.
plain_env=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8)
in_root() { chroot "$root" "${plain_env[@]}" "$@"; }

echo "== apt-get install ./$(basename "$deb") (recommended packages left out)"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "./tmp/$(basename "$deb")" xvfb xauth x11-utils fontconfig >"$root/tmp/apt.log" ||
    { tail -n 30 "$root/tmp/apt.log"; exit 1; }

echo "== the installed program"
version=$(in_root tintorel --version)
[ "$version" = "Tintorel $(dpkg-deb -f "$deb" Version)" ] || { echo "tintorel --version said: $version"; exit 1; }
in_root tintorel --help | grep -q '^Gebruik: ' || { echo "tintorel --help is not in Dutch"; exit 1; }
desktop=$(in_root sh -c 'ls /usr/share/applications/*.desktop')
app_id=$(basename "$desktop" .desktop)
for file in "$desktop" "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    "/usr/share/icons/hicolor/48x48/apps/$app_id.png" "/usr/share/metainfo/$app_id.metainfo.xml" \
    /usr/share/doc/tintorel/copyright; do
    [ -f "$root$file" ] || { echo "not installed: $file"; exit 1; }
done
grep -qx 'Exec=tintorel' "$root$desktop" || { echo "$desktop starts no tintorel"; exit 1; }

echo "== the fonts the program asks for (src/platform/Fonts.cpp)"
# Tahoma comes as a file of fonts-wine, outside fontconfig's folders; every other family
# through fontconfig, where each must find its own file: a missing package shows as
# another family's file. The menus and dialogs take fontconfig's sans-serif.
tahoma=/usr/share/wine/fonts/tahoma.ttf
[ "$(in_root fc-scan -f '%{family[0]}' "$tahoma" 2>/dev/null)" = Tahoma ] ||
    { echo "no Tahoma in $tahoma"; exit 1; }
# A fault here or in the picture below fails the check once both are shown.
failed=0
while IFS='|' read -r pattern expected; do
    found=$(in_root fc-match -f '%{file}' "$pattern")
    printf '  %-28s %s\n' "$pattern" "$found"
    [ "$(basename "$found")" = "$expected" ] || { echo "  expected $expected"; failed=1; }
done <<'FONTS'
DejaVu Sans Condensed:bold|DejaVuSansCondensed-Bold.ttf
Calibri|Carlito-Regular.ttf
Calibri:bold|Carlito-Bold.ttf
Carlito|Carlito-Regular.ttf
Courier New|LiberationMono-Regular.ttf
Liberation Mono|LiberationMono-Regular.ttf
sans-serif|DejaVuSans.ttf
FONTS

echo "== its window on a virtual X server, against the same program outside"
# window_picture PROGRAM FOLDER: starts the program on a virtual X server, with a home of
# its own, from a shell as the menu entry does; once its window stands still (the same
# screen twice, half a second apart) leaves the screen in FOLDER/screen.xwd (the server's
# frame buffer) and the window's place in FOLDER/geometry. The server draws the pointer
# into its frame buffer, at the middle of the screen: the screen is wide enough to keep it
# off the window.
window_picture() {
    mkdir -p "$2"
    xvfb-run -a -s "-screen 0 2560x1440x24 -fbdir $2" sh -c '
        program=$1 folder=$2
        export HOME=$folder/home XDG_RUNTIME_DIR=$folder/runtime
        mkdir -p -m 700 "$HOME" "$XDG_RUNTIME_DIR"
        "$program" 2>"$HOME/errors" &
        pid=$!
        window=
        for i in $(seq 300); do
            window=$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) \"Tintorel [0-9.]*\".*/\1/p" | head -n 1)
            [ -n "$window" ] && xwininfo -id $window | grep -q IsViewable && break
            window=
            kill -0 $pid 2>/dev/null || break
            sleep 0.1
        done
        if [ -z "$window" ]; then
            echo "no window of Tintorel within 30 s:"
            cat "$HOME/errors"
            kill $pid 2>/dev/null
            exit 1
        fi
        cp "$folder/Xvfb_screen0" "$folder/screen.xwd"
        for i in $(seq 20); do
            sleep 0.5
            cmp -s "$folder/Xvfb_screen0" "$folder/screen.xwd" && break
            cp "$folder/Xvfb_screen0" "$folder/screen.xwd"
        done
        xwininfo -id $window | awk "
            /Absolute upper-left X/ { x = \$NF } /Absolute upper-left Y/ { y = \$NF }
            /Width:/ { w = \$NF } /Height:/ { h = \$NF }
            END { print w \"x\" h \"+\" x \"+\" y }" >"$folder/geometry"
        kill $pid
        { wait $pid; } 2>/dev/null || true' sh "$1" "$2"
}
rm -rf "$pictures"
mkdir -p "$pictures"
# Outside: the package's own program, unpacked, on the host's libraries and fonts.
dpkg-deb -x "$deb" "$root/tmp/unpacked"
"${plain_env[@]}" bash -c "$(declare -f window_picture)
    window_picture $(printf '%q ' "$root/tmp/unpacked/usr/libexec/tintorel/tintorel" "$pictures/outside")"
# Inside: the installed program, from the menu entry's command.
in_root bash -c "$(declare -f window_picture); window_picture tintorel /tmp/inside"
mv "$root/tmp/inside" "$pictures/inside"
for side in outside inside; do
    convert "xwd:$pictures/$side/screen.xwd" -crop "$(cat "$pictures/$side/geometry")" +repage \
        "$pictures/$side.png"
    rm -rf "${pictures:?}/$side"
done
differing=$(compare -metric AE "$pictures/outside.png" "$pictures/inside.png" \
    "$pictures/difference.png" 2>&1) || true
if [ "$differing" != 0 ]; then
    echo "the window in the clean system is drawn otherwise ($differing pixels differ):"
    echo "  $pictures/outside.png, $pictures/inside.png, $pictures/difference.png"
    failed=1
else
    rm -f "$pictures/difference.png"
    echo "  the same, pixel for pixel: $pictures/inside.png"
fi
echo "clean install checked in $((SECONDS - started)) s"
exit $failed
