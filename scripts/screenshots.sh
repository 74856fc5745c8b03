#!/usr/bin/env bash
# Builds Tintorel, starts it on a virtual X server with throwaway settings and saves
# screenshots of the main window under shots/: as started, after clicking "Referentie
# gezet", after clicking "inclusief lijsten", and after "Standaard Genarbo kleuren".
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--on-display" ]; then
    bash scripts/deps.sh
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTINTOREL_TESTS=OFF >/dev/null
    cmake --build build/release -j2 --target tintorel
    mkdir -p shots
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --on-display
fi

# From here on, on the virtual display.
data=$(mktemp -d)
app=""
trap '[ -n "$app" ] && kill "$app" 2>/dev/null; rm -rf "$data"' EXIT
XDG_DATA_HOME="$data" build/release/src/tintorel &
app=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tintorel' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
# The client area, 994 x 576, lies below the menu bar; the places below are in it.
left=$X
top=$((Y + HEIGHT - 576))

shot() {
    sleep 0.5
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "shots/$1.png"
    echo "shots/$1.png"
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
