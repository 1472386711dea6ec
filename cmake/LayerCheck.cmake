# The arrows between the layers, checked when the build is configured: a
# library that links, or a file that includes, something above its layer
# stops the configure step with the offending arrow named.
#
#   platform/base, hangul/text            nothing of ours above them
#   platform/audio (decoding, no device)  platform/base
#   icon_editor/core, map_editor/core,
#   converter/core                        the two above and other cores
#   interop (PNG, palettes, Tiled maps)   the cores and what they use
#   cli (the vex command line)            the cores, interop and what they use
#   platform/screen                       platform/base
#   hangul (the UI kit)                   the screen model and the text core
#   platform/hosts                        the screen model, platform/audio
#   the programs' screens                 everything below
#
# Tests may use a fake host; the rules cover the libraries' own sources.

set(VEX_SCREEN_SIDE "vex_screen,vex_hosts,vex_hangul,vex_icon,vex_map,vex_conv,PkgConfig::SDL2")

# target -> the libraries it must not reach, directly or through others
# (commas between them, so that each rule stays one list element).
set(VEX_LAYER_RULES
  "vex_base|${VEX_SCREEN_SIDE},vex_audio,vex_korean,vex_icon_core,vex_map_core,vex_conv_core"
  "vex_audio|${VEX_SCREEN_SIDE},vex_korean,vex_icon_core,vex_map_core,vex_conv_core"
  "vex_korean|${VEX_SCREEN_SIDE},vex_icon_core,vex_map_core,vex_conv_core"
  "vex_icon_core|${VEX_SCREEN_SIDE}"
  "vex_map_core|${VEX_SCREEN_SIDE}"
  "vex_conv_core|${VEX_SCREEN_SIDE}"
  "vex_interop|${VEX_SCREEN_SIDE},vex_cli"
  "vex_cli|${VEX_SCREEN_SIDE}"
  "vex_screen|vex_hosts,vex_hangul,vex_icon,vex_map,vex_conv,PkgConfig::SDL2"
  "vex_hangul|vex_hosts,vex_icon,vex_map,vex_conv,vex_icon_core,vex_map_core,vex_conv_core,PkgConfig::SDL2")

# folder -> include prefixes its non-test sources must not use.
set(VEX_INCLUDE_RULES
  "platform/base|platform/audio/,platform/screen/,platform/hosts/,hangul/,icon_editor/,map_editor/,converter/,SDL"
  "platform/audio|platform/screen/,platform/hosts/,hangul/,icon_editor/,map_editor/,converter/,SDL"
  "hangul/text|platform/screen/,platform/hosts/,hangul/[a-z_]+\\.h,icon_editor/,map_editor/,converter/,SDL"
  "icon_editor/core|platform/screen/,platform/hosts/,hangul/[a-z_]+\\.h,icon_editor/[a-z_]+\\.h,map_editor/[a-z_]+\\.h,converter/[a-z_]+\\.h,SDL"
  "map_editor/core|platform/screen/,platform/hosts/,hangul/[a-z_]+\\.h,icon_editor/[a-z_]+\\.h,map_editor/[a-z_]+\\.h,converter/[a-z_]+\\.h,SDL"
  "converter/core|platform/screen/,platform/hosts/,hangul/[a-z_]+\\.h,icon_editor/[a-z_]+\\.h,map_editor/[a-z_]+\\.h,converter/[a-z_]+\\.h,SDL"
  "interop|platform/screen/,platform/hosts/,hangul/[a-z_]+\\.h,icon_editor/[a-z_]+\\.h,map_editor/[a-z_]+\\.h,converter/[a-z_]+\\.h,cli/,SDL"
  "cli|platform/screen/,platform/hosts/,hangul/[a-z_]+\\.h,icon_editor/[a-z_]+\\.h,map_editor/[a-z_]+\\.h,converter/[a-z_]+\\.h,SDL"
  "platform/screen|platform/hosts/,hangul/,icon_editor/,map_editor/,converter/,SDL"
  "hangul|platform/hosts/,icon_editor/,map_editor/,converter/,SDL")

# Every library `target` reaches through its link libraries.
function(vex_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    set(libs "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND libs ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND libs ${iface})
    endif()
    list(APPEND queue ${libs})
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(vex_check_layers)
  set(problems "")
  foreach(rule IN LISTS VEX_LAYER_RULES)
    string(REPLACE "|" ";" parts "${rule}")
    string(REPLACE "," ";" parts "${parts}")
    list(POP_FRONT parts target)
    vex_link_closure(${target} reached)
    foreach(bad IN LISTS parts)
      if(bad IN_LIST reached)
        string(APPEND problems "\n  ${target} links ${bad}")
      endif()
    endforeach()
  endforeach()
  foreach(rule IN LISTS VEX_INCLUDE_RULES)
    string(REPLACE "|" ";" parts "${rule}")
    string(REPLACE "," ";" parts "${parts}")
    list(POP_FRONT parts folder)
    file(GLOB sources ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "_tests\\.cpp$|/fake_[a-z_]*\\.h$|_test_support\\.h$")
    foreach(src IN LISTS sources)
      file(STRINGS ${src} includes REGEX "^#include [\"<]")
      foreach(line IN LISTS includes)
        foreach(bad IN LISTS parts)
          if(line MATCHES "^#include [\"<]${bad}")
            file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
            string(APPEND problems "\n  ${rel}: ${line}")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  if(problems)
    message(FATAL_ERROR "An arrow goes up through the layers (see docs/architecture.md):${problems}")
  endif()
endfunction()
