#!/usr/bin/env bash
# Installs the Debian packages the editor and its tests need; does nothing when all are there.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache
    juce-modules-source libasound2-dev libcurl4-gnutls-dev libfreetype-dev libgl-dev
    libgl1-mesa-dri libglx-mesa0
    libpng-dev libjpeg-dev zlib1g-dev libexpat1-dev
    clang libclang-rt-14-dev lld
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils libx11-dev libxtst-dev fonts-dejavu-core python3
    xdg-utils # xdg-open hands the help page's links to the browser
    gdb # a test that gives up waiting for the editor prints its threads' stacks
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
