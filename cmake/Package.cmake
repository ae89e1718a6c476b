# The Debian package, made by CPack from the install rules: `cpack -G DEB` in the build folder
# (scripts/build-deb.sh builds with Debian's hardening flags and runs it). Its runtime dependencies
# are worked out by dpkg-shlibdeps from the shared libraries the executable links; the font the
# game draws its text with is data, not a library, so it is named here.

# The application's identity on the desktop: the desktop entry, the icon and the AppStream
# component are all named after it (reverse DNS of the game's web address).
set(MURKHOLD_APP_ID org.example.murkhold)
set(MURKHOLD_HOMEPAGE https://murkhold.example.org)
set(MURKHOLD_MAINTAINER "The murkhold developers <maintainers@murkhold.example.org>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME murkhold)
set(CPACK_PACKAGE_VENDOR "The murkhold developers")
set(CPACK_PACKAGE_CONTACT ${MURKHOLD_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down action game of walled mazes full of monsters")
# The long description, in lines of Debian's width.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A single-player, top-down action game in pixel art. Pick a level set and"
  "one of four heroes, then fight through walled mazes: monsters pour out of"
  "generators, keys open doors, food heals, poison hurts, potions blast every"
  "monster near the hero, traps rewrite the maze and teleporters move the hero"
  "on. Progress is kept level by level. It plays with keyboard, mouse, gamepad"
  "or touch screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped as dh_strip would (CPACK_STRIP_FILES leaves the .comment section in).
set(CPACK_MURKHOLD_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStrip.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # murkhold_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MURKHOLD_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

# lintian (scripts/build-deb.sh runs it) finds no errors or warnings in the package, and notes two
# things at the "info" level, left as they are:
# - arch-dep-package-has-big-usr-share: the assets (about 4 MB) outweigh the executable. A separate
#   architecture-independent murkhold-data package would save the archive little at this size,
#   and installing would take two files instead of one.
# - spelling-error-in-binary "nam": not in the game's text. The compiler builds the short message
#   "no level set named ..." from immediate pieces, and lintian reads one piece as a word.
