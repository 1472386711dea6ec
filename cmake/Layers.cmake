# The layers of the house: one row per library. docs/architecture.md draws
# them, and cmake/LayerCheck.cmake holds the build to them on every build.
#
#   vex_layer(LIBRARY FOLDER [USES ...])
#
# USES names the libraries of ours the library may link and include, and the
# outside packages (link targets) its sources may use. A library may also use
# everything the libraries it names may use, down to the base; packages are
# not passed on: a package is used only where a row names it.
#
# A new library (vex_module) stops the configure step until it has its row
# here, and the build until docs/architecture.md has its row too (the
# libraries it links, in backticks).

#         library          folder             uses
vex_layer(vex_base         platform/base)
vex_layer(vex_audio        platform/audio     vex_base PkgConfig::ADPLUG)
vex_layer(vex_korean       hangul/text        vex_base)
vex_layer(vex_icon_core    icon_editor/core   vex_korean)
vex_layer(vex_map_core     map_editor/core    vex_icon_core vex_korean)
vex_layer(vex_game_formats game              vex_korean)
vex_layer(vex_conv_core    converter/core     vex_game_formats vex_map_core vex_icon_core vex_korean)
vex_layer(vex_player_core  player/core        vex_game_formats vex_map_core vex_icon_core vex_korean)
vex_layer(vex_interop      interop            vex_conv_core vex_map_core vex_icon_core
                                              PNG::PNG ZLIB::ZLIB pugixml::pugixml nlohmann_json::nlohmann_json)
vex_layer(vex_cli          cli                vex_interop vex_player_core nlohmann_json::nlohmann_json)
vex_layer(vex_screen       platform/screen    vex_base PNG::PNG)
vex_layer(vex_hangul       hangul             vex_screen vex_korean)
vex_layer(vex_hosts        platform/hosts     vex_screen vex_audio PkgConfig::SDL2)
vex_layer(vex_play_view    player/view        vex_hangul vex_icon_core)
vex_layer(vex_play_session player/session     vex_player_core vex_play_view vex_conv_core vex_audio)
vex_layer(vex_icon         icon_editor        vex_icon_core vex_interop vex_hangul vex_hosts)
vex_layer(vex_map          map_editor         vex_map_core vex_player_core vex_conv_core vex_interop vex_hangul vex_hosts
                                              vex_play_session)
vex_layer(vex_conv         converter          vex_conv_core vex_hangul vex_hosts)
vex_layer(vex_play         player             vex_play_session vex_hosts)
vex_layer(vex_appicons     tools/appicons     vex_icon_core vex_interop)

# The outside packages, known by the first part of their headers' names.
vex_package_headers(PkgConfig::SDL2                "SDL[A-Za-z0-9_]*\\.h$|SDL2/")
vex_package_headers(PkgConfig::ADPLUG              "adplug/")
vex_package_headers(PNG::PNG                       "png\\.h$|pngconf\\.h$")
vex_package_headers(ZLIB::ZLIB                     "zlib\\.h$")
vex_package_headers(pugixml::pugixml               "pugixml\\.hpp$")
vex_package_headers(nlohmann_json::nlohmann_json   "nlohmann/")
