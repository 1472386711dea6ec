# The Debian package (tools/package.sh): the install tree under /usr, with
# the libraries it needs found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vex-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_VENDOR "vex-tools developers")
# tools/package.sh passes the packager's name and address (VEX_MAINTAINER).
set(VEX_MAINTAINER "vex-tools developers <vex-tools@example.org>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_CONTACT "${VEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "authoring toolset for tile-map adventure games with Korean text")
# CPack puts the summary first and indents these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Three programs on an emulated 640 x 480, 16-colour screen: vex-icon paints
icon sheets and palettes, vex-map lays out stage maps, their cell texts and
scripts, and vex-conv keeps the game config, compiles scripts, messages and
quizzes and builds the game directory. vex does the converter's jobs on the
command line. All text is drawn from the toolset's own Korean bitmap fonts.
A demo game is included in /usr/share/vex-tools/demo.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # vex-tools_VERSION_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
