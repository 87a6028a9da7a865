#!/usr/bin/env bash
# Builds Mistpane a second time with AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-asan/, and runs the tests there headless, as scripts/test.sh does. The engine runs
# under the sanitizers too (its own faults are set aside, see tests/CMakeLists.txt).
# Usage: scripts/sanitize.sh [ctest options], e.g. -LE engine for the tests without it
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build-asan" -DMISTPANE_SANITIZE=ON
cd "$here/build-asan"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j2 "$@"
