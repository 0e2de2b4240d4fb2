#!/usr/bin/env bash
# Installs what the web build needs, builds the page (preset web) and serves
# build/web/site on 127.0.0.1; prints the address to open. PORT=N chooses
# the port (default 8125); --build-only stops after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web
export NODE_PATH=/usr/share/nodejs  # emscripten's link step needs node's acorn
cmake --preset web >/dev/null
cmake --build --preset web
[ "${1:-}" = "--build-only" ] && exit 0
port=${PORT:-8125}
echo "Bramblox in the browser: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
