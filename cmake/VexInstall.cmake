# The install tree of a desktop application (cmake --install, and the Debian
# package made from it):
#   bin/                                  the five programs (vex_program)
#   share/vex-tools/                      fonts, help files, default sheet, demo/
#   share/applications/                   a desktop entry per interactive program
#   share/icons/hicolor/NxN/apps/         their icons (tools/appicons)
#   share/mime/packages/vex-tools.xml     the file types the entries open
#   share/man/man1/                       manual pages, compressed
#   share/doc/vex-tools/                  the licences and the changelog
include(GNUInstallDirs)

# The programs find this folder beside their bin/ (platform/base/data_dirs).
file(GLOB vex_data_files ${CMAKE_SOURCE_DIR}/data/*.fnt ${CMAKE_SOURCE_DIR}/data/*.hlp
  ${CMAKE_SOURCE_DIR}/data/*.icn ${CMAKE_SOURCE_DIR}/data/fonts-LICENSE.txt)
install(FILES ${vex_data_files} DESTINATION share/vex-tools)
install(DIRECTORY data/demo/ DESTINATION share/vex-tools/demo PATTERN "src" EXCLUDE)
# The web player, when tools/web-build.sh has built it, for vex build --web.
install(FILES ${CMAKE_SOURCE_DIR}/build-web/vex-web-player.js ${CMAKE_SOURCE_DIR}/build-web/vex-web-player.wasm
              ${CMAKE_SOURCE_DIR}/build-web/vex-web-page.html
        DESTINATION share/vex-tools/web OPTIONAL)

install(FILES data/desktop/vex-icon.desktop data/desktop/vex-map.desktop data/desktop/vex-conv.desktop
  data/desktop/vex-play.desktop
  DESTINATION share/applications)
install(FILES data/desktop/vex-tools.xml DESTINATION share/mime/packages)
install(FILES LICENSE data/fonts-LICENSE.txt data/desktop/copyright DESTINATION share/doc/vex-tools)
# The author's documents: the tutorial with its pictures and the file formats.
install(FILES docs/tutorial.md docs/formats.md docs/files.md DESTINATION share/doc/vex-tools)
install(DIRECTORY docs/tutorial/ DESTINATION share/doc/vex-tools/tutorial)

# Debian's manual pages are compressed, without a time stamp so that the
# package is the same from one build to the next.
find_program(VEX_GZIP gzip REQUIRED)
set(vex_man_pages vex vex-icon vex-map vex-conv vex-play)
set(vex_man_out "")
foreach(page IN LISTS vex_man_pages)
  set(out ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/${page}.1 ${CMAKE_BINARY_DIR}/man/${page}.1
    COMMAND ${VEX_GZIP} -9 -n -f ${CMAKE_BINARY_DIR}/man/${page}.1
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/${page}.1
    VERBATIM)
  list(APPEND vex_man_out ${out})
endforeach()
add_custom_target(man-pages ALL DEPENDS ${vex_man_out})
install(FILES ${vex_man_out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(vex_changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${vex_changelog}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/desktop/changelog ${CMAKE_BINARY_DIR}/doc/changelog
  COMMAND ${VEX_GZIP} -9 -n -f ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/data/desktop/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${vex_changelog})
install(FILES ${vex_changelog} DESTINATION share/doc/vex-tools)
