#!/usr/bin/env bash
# Sets up, builds and runs every test headless (the offscreen platform, a temporary HOME
# per test program, pages from a server on 127.0.0.1 only).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build"
cd "$here/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j2 "$@"
