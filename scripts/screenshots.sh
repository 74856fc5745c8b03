#!/usr/bin/env bash
# Builds Tintorel, starts it on a virtual X server with throwaway settings and saves
# screenshots of the main window under shots/: as started, after clicking "Referentie
# gezet", after clicking "inclusief lijsten", and after "Standaard Genarbo kleuren".
# The first is the README's picture, docs/tintorel.png. Given a program and a folder, it
# takes that program's screenshots into that folder instead, without building.
#   bash scripts/screenshots.sh
#   bash scripts/screenshots.sh build/test/src/tintorel /tmp/shots
set -euo pipefail
script=$(realpath "$0")
[ $# -eq 2 ] && set -- "$(realpath "$1")" "$(realpath -m "$2")"
cd "$(dirname "$script")/.."

if [ "${1:-}" != "--on-display" ]; then
    if [ $# -eq 0 ]; then
        bash scripts/deps.sh
        cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTINTOREL_TESTS=OFF >/dev/null
        cmake --build build/release -j2
        set -- build/release/src/tintorel shots
    fi
    mkdir -p "$2"
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$script" --on-display "$@"
fi
program=$2
shots=$3

# From here on, on the virtual display.
data=$(mktemp -d)
app=""
trap '[ -n "$app" ] && kill "$app" 2>/dev/null; rm -rf "$data"' EXIT
HOME="$data" XDG_DATA_HOME="$data" "$program" &
app=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tintorel' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
# The client area, 994 x 576, lies below the menu bar; the places below are in it.
left=$X
top=$((Y + HEIGHT - 576))

grab() {
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
        -define png:exclude-chunks=date,time "$1"
}
# The window once it stands still: the same picture twice, 0.3 s apart.
shot() {
    local picture=$shots/$1.png again=$shots/again.png
    sleep 0.2
    grab "$picture"
    for i in $(seq 30); do
        sleep 0.3
        grab "$again"
        [ "$(compare -metric AE "$picture" "$again" null: 2>&1)" = 0 ] && break
        mv "$again" "$picture"
    done
    rm -f "$again"
    echo "$picture"
}
click() {
    xdotool mousemove $((left + $1)) $((top + $2)) click 1
}

shot 1-start
click 75 541 # "Referentie gezet" on the model panel
shot 2-referentie-uit
click 658 519 # "inclusief lijsten" on the colour panel
shot 3-inclusief-lijsten
click 875 291 # "Standaard Genarbo kleuren"
shot 4-standaard-kleuren
