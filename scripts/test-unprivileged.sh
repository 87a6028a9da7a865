#!/usr/bin/env bash
# Runs the tests built by scripts/test.sh once more as an unprivileged user, as people run
# the program: the engine's sandbox on, no right to read other processes' page frames.
# Run as root after scripts/test.sh. The user (mistpane-tester) is made when missing; the
# build stays root's and is only read; ctest writes its logs into a folder of the user's.
# Usage: scripts/test-unprivileged.sh [ctest options]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build"
user=mistpane-tester

if [ "$(id -u)" -ne 0 ]; then
    echo "test-unprivileged.sh: run as root (it runs the tests as $user)" >&2
    exit 2
fi
if ! id -u "$user" >/dev/null 2>&1; then
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
fi

# The user may pass through the folders above the build (it reads nothing else there).
folder="$build"
while [ "$folder" != / ]; do
    if ! runuser -u "$user" -- test -x "$folder"; then
        echo "test-unprivileged.sh: letting $user pass through $folder"
        chmod o+x "$folder"
    fi
    folder=$(dirname "$folder")
done
if ! runuser -u "$user" -- test -r "$build/CTestTestfile.cmake"; then
    echo "test-unprivileged.sh: $user cannot read $build" >&2
    exit 2
fi

# ctest keeps its own log in the build's Testing folder: that one folder is the user's
# while the tests run.
mkdir -p "$build/Testing/Temporary"
chown -R "$user" "$build/Testing"
trap 'chown -R root: "$build/Testing"' EXIT
cd "$build"
runuser -u "$user" -- env QT_QPA_PLATFORM=offscreen HOME=/nonexistent \
    ctest --output-on-failure --no-tests=error -j2 "$@"
