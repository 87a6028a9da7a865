#!/usr/bin/env bash
# Sets up, builds and starts Mistpane. Arguments go to the browser: an address or an
# .html file.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build" >&2
exec "$here/build/mistpane" "$@"
