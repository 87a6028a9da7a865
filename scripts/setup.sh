#!/usr/bin/env bash
# Installs the Debian packages Mistpane needs (only when one is missing) and builds it.
# Usage: scripts/setup.sh [build folder [CMake options]]
#        scripts/setup.sh --packages     (installs what is missing, builds nothing)
# MISTPANE_BUILD_TYPE and MISTPANE_TARGETS choose another build type and only some targets
# (bench/run.sh builds the benchmarks in Release).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

packages=(
    cmake g++ make
    qt6-base-dev qt6-svg-dev qt6-webengine-dev libqt6webenginecore6-bin libgl-dev
    # the browsing history: SQLite through Qt SQL
    libqt6sql6-sqlite
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n fonts-noto-cjk
    # the tests: a local HTTP server, and the real program on a private X display read
    # back through its accessibility tree
    qt6-httpserver-dev qt6-websockets-dev
    # a page printed to PDF is read back
    qt6-pdf-dev
    xvfb xdotool dbus at-spi2-core libx11-dev libxcb1-dev
    # a window manager and another program's window, for the windows' behaviour on a desktop
    openbox x11-utils
    # what every desktop has: the tests must pass with it (they answer for it themselves)
    xdg-utils
    # a self-signed certificate made at test time for an https server on 127.0.0.1
    openssl
    # a compositing manager starting under the running program, and a Wayland session
    # (headless) with XWayland
    picom weston xwayland
    # fuzz/: the readers and rules under libFuzzer, built with clang
    clang-14 libclang-rt-14-dev libfuzzer-14-dev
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

[ "$build" != "--packages" ] || exit 0

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="${MISTPANE_BUILD_TYPE:-RelWithDebInfo}" "${@:2}" >/dev/null
cmake --build "$build" -j2 ${MISTPANE_TARGETS:+--target $MISTPANE_TARGETS}
