# The Debian package, built by `cpack --preset release` from what the build
# installs: the libraries it needs found by dpkg-shlibdeps.
set(BRAMBLOX_MAINTAINER "Trevanic <bramblox@trevanic.example>" CACHE STRING "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bramblox)
set(CPACK_PACKAGE_VENDOR Trevanic)
set(CPACK_PACKAGE_CONTACT "${BRAMBLOX_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRAMBLOX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the game loads at run time, which no library names: Qt's window-system
# plugins, the fonts every window is set in, and Qt's own texts in Russian.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/trevanic/bramblox)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chain-reaction board game for two")
set(CPACK_PACKAGE_DESCRIPTION [=[
Players take turns to put a chip on an empty square of a 9 x 6 field or on one
of their own. The fourth chip on a square makes it explode, sending one chip
to each neighbour and capturing every chip already there; neighbours that
fill up explode in turn. Whoever clears the field of the opponent's chips
wins.
.
Play a tournament of seven games against the computer, whose rules grow
harder, play a friend at the same computer or over the local network, or
watch the computer play itself. The interface is in Russian or English. The
package also
holds bramblox-engine, the game on standard input and output for scripts.]=])
include(CPack)
