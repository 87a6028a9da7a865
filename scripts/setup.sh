#!/usr/bin/env bash
# Installs the Debian packages Mistpane needs (only when one is missing) and builds it.
# Usage: scripts/setup.sh [build folder]
# MISTPANE_BUILD_TYPE and MISTPANE_TARGETS choose another build type and only some targets
# (bench/run.sh builds the benchmarks in Release).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

packages=(
    cmake g++ make
    qt6-base-dev qt6-svg-dev qt6-webengine-dev libqt6webenginecore6-bin
    qt6-httpserver-dev qt6-websockets-dev libgl-dev
    qt6-translations-l10n fonts-noto-cjk
    xvfb xdotool # the benchmarks drive the program on a private X display
)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="${MISTPANE_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" -j2 ${MISTPANE_TARGETS:+--target $MISTPANE_TARGETS}
