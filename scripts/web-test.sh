#!/usr/bin/env bash
# The web build's tests: installs what is missing (packages, the pinned npm
# modules), builds the web preset, runs the core in wasm under node, then
# serves the site on a free port of 127.0.0.1 and runs the page in Debian's
# chromium, both compared with the engine given (the native build's).
set -euo pipefail
engine=$(realpath "${1:?usage: web-test.sh PATH-TO-bramblox-engine}")
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web
(cd web/tests && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund; })
scripts/web.sh --build-only >/dev/null
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site >/dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
site_dir=$PWD/build/web/site
cd web/tests
node --test texts_test.js
# node 20 loads the wasm from its file only without its fetch.
BRAMBLOX_SITE_DIR="$site_dir" BRAMBLOX_ENGINE="$engine" node --no-experimental-fetch --test core_test.js
BRAMBLOX_SITE="http://127.0.0.1:$port" BRAMBLOX_ENGINE="$engine" node --test page_test.js
