#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tintorel need, when
# any of them is missing. Quick when everything is already there.
set -euo pipefail

packages=(
    cmake g++ make
    qt6-base-dev
    libfontconfig-dev liblcms2-dev libssl-dev libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev libxcb-shape0-dev libxcb-shm0-dev libxcb-damage0-dev
    fonts-wine fonts-crosextra-carlito fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
    qt6-translations-l10n xdg-utils
    fp-utils librsvg2-bin desktop-file-utils appstream
    xvfb xauth xserver-xorg-core xserver-xorg-video-dummy
    python3 xdotool xclip imagemagick dbus-daemon acl openbox python3-pyatspi at-spi2-core
    fusefat dosfstools
)
[ "${TINTOREL_EXTRA_PACKAGES:-}" ] && packages+=(${TINTOREL_EXTRA_PACKAGES})

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
