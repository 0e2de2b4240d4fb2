#!/usr/bin/env bash
# Builds the Debian package from the release build, checks it with lintian
# (any error fails), unpacks it into a scratch root and starts the programs
# from there: so a file the package lacks fails here, not on a user's machine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
rm -rf build/package
cpack --preset release >/dev/null
deb=$(echo build/package/bramblox_*.deb)
version=$(dpkg-deb -f "$deb" Version)
echo "-- $deb"
dpkg-deb -f "$deb" Depends

lintian --fail-on error --info "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/io.github.trevanic.Bramblox.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.trevanic.Bramblox.metainfo.xml"
# Saved games open the game from the file manager: their MIME type, and the
# menu entry that takes it.
grep -q 'application/x-bramblox-game' "$root/usr/share/mime/packages/io.github.trevanic.Bramblox.xml"
grep -q '^MimeType=application/x-bramblox-game;$' "$root/usr/share/applications/io.github.trevanic.Bramblox.desktop"

# The game, offscreen: --version, then --help-all, which starts the window's
# application with its platform plugin.
cd "$root"
[ "$(QT_QPA_PLATFORM=offscreen usr/games/bramblox --version)" = "Bramblox $version" ]
QT_QPA_PLATFORM=offscreen usr/games/bramblox --help-all | grep -q -- '-platform'
# The engine plays a move and shows the board.
board=$(printf 'variant 1\nstartpos\nplay 1 1 1\nshowboard\nquit\n' | usr/games/bramblox-engine)
grep -q '^1  r2  \.' <<<"$board"
grep -q '^6 .* b1$' <<<"$board"
echo "package checked: $deb"
