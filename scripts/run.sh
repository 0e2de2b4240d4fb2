#!/usr/bin/env bash
# Installs what is missing, builds Bramblox and starts its window on the desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/src/app/bramblox "$@"
