#!/usr/bin/env bash
# The README's picture, docs/tintorel.png, shows the window as the given program draws it
# at its start: a fresh screenshot made the same way (scripts/screenshots.sh) must match
# it pixel for pixel. When the window changes, make the picture anew:
#   bash scripts/screenshots.sh && cp shots/1-start.png docs/tintorel.png
# A differing screenshot is left in the working folder as tintorel-now.png.
set -euo pipefail
program=$1
source_dir=$(realpath "$(dirname "$0")/../..")
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
bash "$source_dir/scripts/screenshots.sh" "$program" "$shots" >/dev/null
differing=$(compare -metric AE "$source_dir/docs/tintorel.png" "$shots/1-start.png" null: 2>&1) || true
if [ "$differing" != 0 ]; then
    cp "$shots/1-start.png" tintorel-now.png
    echo "docs/tintorel.png is not the window of now ($differing pixels differ; now: $PWD/tintorel-now.png)"
    exit 1
fi
