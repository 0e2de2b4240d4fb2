#!/usr/bin/env bash
# Installs the Debian 12 packages Bramblox needs to build, run and test, and
# to build and check its Debian package, skipping those already present. Runs
# apt-get as root, or through sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-tools-dev qt6-l10n-tools libgl-dev fonts-dejavu-core fonts-liberation2 qt6-translations-l10n
  iproute2 nftables
  xvfb xdotool dbus-x11 at-spi2-core python3-pyatspi
  desktop-file-utils appstream shared-mime-info dpkg-dev file lintian
)
if [ "${1:-}" = "--fuzz" ]; then packages+=(clang libclang-rt-14-dev); fi
# The web page: emscripten (its link step needs node's acorn), and the browser
# and node that its tests drive (npm comes with node, or as Debian's npm).
if [ "${1:-}" = "--web" ]; then packages+=(emscripten node-acorn nodejs chromium python3); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${1:-}" = "--web" ] && ! command -v npm >/dev/null; then missing+=(npm); fi
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
