# The arrows between the layers (the rows are in cmake/Layers.cmake).
#
# Included by the build, this file records the rows and adds the step
# `layer-check`, which every build runs again when a source, a row, a link or
# docs/architecture.md changes. Run as a script (cmake -P) it is the check:
#
#   - every library has a row, and every row a library;
#   - a library links only what its row allows, and every library of ours it
#     links is one its sources include (no link edge left unused);
#   - a source file includes, in any spelling of `#include`, only headers of
#     its own library, of the libraries its row reaches, and of the packages
#     its row names; no include climbs with `..` or starts at the root;
#   - docs/architecture.md has a row for every library, listing exactly the
#     libraries of ours it links.
#
# Tests (`*_tests.cpp`, `fake_*.h`, `*_test_support.h`) may use test helpers
# and fake hosts: the layer rules cover the libraries' own sources, the `..`
# rule every source of the tree.
#
# Script arguments: SOURCE_DIR, EDGES (the link edges the build writes).
# For the check's own tests: PROBE_AS (a path in the tree) and PROBE_TEXT (a
# file's text, checked as if it lived there), ADD_EDGES ("a>b" links added),
# ADD_MODULES ("name>folder" libraries added).

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

function(vex_layer name folder)
  set_property(GLOBAL APPEND PROPERTY VEX_LAYERS ${name})
  set_property(GLOBAL PROPERTY VEX_LAYER_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY VEX_LAYER_USES_${name} ${ARGN})
endfunction()

function(vex_package_headers target pattern)
  set_property(GLOBAL APPEND PROPERTY VEX_PACKAGES ${target})
  set_property(GLOBAL PROPERTY VEX_PACKAGE_HEADERS_${target} "${pattern}")
endfunction()

# The message a library without a row stops with.
function(vex_layer_missing_row_message name folder out)
  string(CONCAT msg "${name} (${folder}/) has no row in cmake/Layers.cmake. Add one:\n"
    "    vex_layer(${name} ${folder} <the libraries and packages it may use>)\n"
    "and its row in docs/architecture.md's table of layers (the libraries it links).")
  set(${out} "${msg}" PARENT_SCOPE)
endfunction()

# Everything library `name` may reach: the libraries of its row and all they
# may reach in turn. Outside packages stay with the row that names them.
function(vex_layer_reach name out)
  set(reach "")
  get_property(queue GLOBAL PROPERTY VEX_LAYER_USES_${name})
  get_property(layers GLOBAL PROPERTY VEX_LAYERS)
  while(queue)
    list(POP_FRONT queue lib)
    if(lib IN_LIST reach OR NOT lib IN_LIST layers)
      continue()
    endif()
    list(APPEND reach ${lib})
    get_property(more GLOBAL PROPERTY VEX_LAYER_USES_${lib})
    list(APPEND queue ${more})
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# --- the build's side -------------------------------------------------------

# Called by vex_module: the library must have its row, in its own folder.
function(vex_layer_declare name)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  get_property(layers GLOBAL PROPERTY VEX_LAYERS)
  if(NOT name IN_LIST layers)
    vex_layer_missing_row_message(${name} ${folder} msg)
    message(FATAL_ERROR "${msg}")
  endif()
  get_property(row_folder GLOBAL PROPERTY VEX_LAYER_FOLDER_${name})
  if(NOT row_folder STREQUAL folder)
    message(FATAL_ERROR "${name} is declared in ${folder}/ but its row in cmake/Layers.cmake says ${row_folder}/")
  endif()
  set_property(GLOBAL APPEND PROPERTY VEX_MODULES ${name})
endfunction()

# Called once every library is declared: writes the link edges and adds the
# check to every build (and as a test).
function(vex_layer_check_step)
  get_property(modules GLOBAL PROPERTY VEX_MODULES)
  set(edges "")
  set(watched ${CMAKE_SOURCE_DIR}/cmake/Layers.cmake ${CMAKE_SOURCE_DIR}/cmake/LayerCheck.cmake
    ${CMAKE_SOURCE_DIR}/docs/architecture.md)
  foreach(m IN LISTS modules)
    get_target_property(type ${m} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${m} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${m} LINK_LIBRARIES)
    endif()
    if(NOT links)
      set(links "")
    endif()
    list(FILTER links EXCLUDE REGEX "^::@")
    list(JOIN links " " links)
    get_property(folder GLOBAL PROPERTY VEX_LAYER_FOLDER_${m})
    string(APPEND edges "${m}|${folder}|${links}\n")
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND watched ${sources})
  endforeach()
  foreach(dir IN ITEMS tests fuzz bench tools)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND watched ${sources})
  endforeach()
  set(edges_file ${CMAKE_BINARY_DIR}/layers/link_edges.txt)
  file(GENERATE OUTPUT ${edges_file} CONTENT "${edges}")
  set(check ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DEDGES=${edges_file}
    -P ${CMAKE_SOURCE_DIR}/cmake/LayerCheck.cmake)
  set(stamp ${CMAKE_BINARY_DIR}/layers/checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${check}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${watched} ${edges_file}
    COMMENT "Checking the arrows between the layers"
    VERBATIM)
  add_custom_target(layer-check ALL DEPENDS ${stamp})
  add_test(NAME LayersHold COMMAND ${check})
  set(VEX_LAYER_CHECK_COMMAND ${check} PARENT_SCOPE)
endfunction()

# --- the check ----------------------------------------------------------------

# Which library owns a file of the tree (by its folder), or "" for none.
function(vex_layer_owner rel modules out)
  get_filename_component(dir ${rel} DIRECTORY)
  set(owner "")
  foreach(m IN LISTS modules)
    get_property(folder GLOBAL PROPERTY VEX_LAYER_FOLDER_${m})
    if(dir STREQUAL folder)
      set(owner ${m})
    endif()
  endforeach()
  set(${out} "${owner}" PARENT_SCOPE)
endfunction()

function(vex_is_test_source rel out)
  if(rel MATCHES "_tests\\.cpp$|/fake_[a-z_0-9]*\\.h$|_test_support\\.h$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Checks the include lines of one file (`rel`, as a path in the tree). Adds
# what it finds wrong to `problems`, and the libraries the file includes to
# VEX_USED_<library> (for the unused-link check).
function(vex_check_includes rel lines modules)
  set(problems "")
  vex_layer_owner(${rel} "${modules}" owner)
  vex_is_test_source(${rel} is_test)
  get_filename_component(dir ${rel} DIRECTORY)
  set(check_layers FALSE)
  if(owner AND NOT is_test)
    set(check_layers TRUE)
    vex_layer_reach(${owner} reach)
    get_property(uses GLOBAL PROPERTY VEX_LAYER_USES_${owner})
    get_property(packages GLOBAL PROPERTY VEX_PACKAGES)
    get_property(used GLOBAL PROPERTY VEX_USED_${owner})
  endif()
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include")
      continue()
    endif()
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
      string(APPEND problems "\n  ${rel}:${n}: an include the check cannot read: ${line}")
      continue()
    endif()
    set(quote "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_2}")
    if(path MATCHES "(^|/)\\.\\.(/|$)")
      string(APPEND problems "\n  ${rel}:${n}: includes with `..`; name the header from the top of the tree: ${line}")
      continue()
    endif()
    if(path MATCHES "^/|\\\\")
      string(APPEND problems "\n  ${rel}:${n}: includes by a path from the root or with `\\`: ${line}")
      continue()
    endif()
    if(NOT check_layers)
      continue()
    endif()
    # Where the compiler finds it: beside the file (quotes only), then from
    # the top of the tree; elsewhere it is a package's or the system's.
    set(found "")
    if(quote STREQUAL "\"" AND EXISTS ${SOURCE_DIR}/${dir}/${path} AND NOT IS_DIRECTORY ${SOURCE_DIR}/${dir}/${path})
      cmake_path(SET found NORMALIZE "${dir}/${path}")
    elseif(EXISTS ${SOURCE_DIR}/${path} AND NOT IS_DIRECTORY ${SOURCE_DIR}/${path})
      cmake_path(SET found NORMALIZE "${path}")
    endif()
    if(found)
      vex_layer_owner(${found} "${modules}" target)
      if(target STREQUAL owner)
        continue()
      elseif(NOT target)
        string(APPEND problems "\n  ${rel}:${n}: ${owner} includes ${found}, which belongs to no library")
      elseif(NOT target IN_LIST reach)
        string(APPEND problems "\n  ${rel}:${n}: ${owner} includes ${found} of ${target}, which its row in cmake/Layers.cmake does not reach")
      elseif(NOT target IN_LIST used)
        list(APPEND used ${target})
      endif()
      continue()
    endif()
    foreach(package IN LISTS packages)
      get_property(pattern GLOBAL PROPERTY VEX_PACKAGE_HEADERS_${package})
      if(path MATCHES "^(${pattern})" AND NOT package IN_LIST uses)
        string(APPEND problems "\n  ${rel}:${n}: ${owner} includes ${path} of ${package}, which its row in cmake/Layers.cmake does not name")
      endif()
    endforeach()
  endforeach()
  if(check_layers)
    set_property(GLOBAL PROPERTY VEX_USED_${owner} ${used})
  endif()
  set_property(GLOBAL APPEND_STRING PROPERTY VEX_LAYER_PROBLEMS "${problems}")
endfunction()

function(vex_read_include_lines file out)
  # Every line, so that the line numbers are right (file(STRINGS) drops the
  # empty ones); only the directives are looked at.
  file(READ ${file} text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# docs/architecture.md: the table of layers, one row per library, its last
# column the libraries it links. Sets doc_libs and DOC_LINKS_<library>.
function(vex_read_architecture_doc)
  file(STRINGS ${SOURCE_DIR}/docs/architecture.md rows ENCODING UTF-8 REGEX "^\\| `[^`]*` \\| `vex_[a-z_]+` \\|")
  set(libs "")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^\\| `[^`]*` \\| `(vex_[a-z_]+)` \\|" _ "${row}")
    set(lib ${CMAKE_MATCH_1})
    string(REGEX REPLACE ".*\\|([^|]*)\\|[ \t]*$" "\\1" last "${row}")
    string(REGEX MATCHALL "`vex_[a-z_]+`" links "${last}")
    list(TRANSFORM links REPLACE "`" "")
    list(APPEND libs ${lib})
    set_property(GLOBAL PROPERTY VEX_DOC_LINKS_${lib} ${links})
  endforeach()
  set(doc_libs ${libs} PARENT_SCOPE)
endfunction()

function(vex_run_layer_check)
  include(${SOURCE_DIR}/cmake/Layers.cmake)
  set(problems "")
  get_property(layers GLOBAL PROPERTY VEX_LAYERS)
  get_property(packages GLOBAL PROPERTY VEX_PACKAGES)

  # The libraries the build declares, with their folders and direct links.
  file(STRINGS ${EDGES} edge_rows)
  set(modules "")
  foreach(row IN LISTS edge_rows)
    string(REPLACE "|" ";" parts "${row}")
    list(GET parts 0 m)
    list(GET parts 1 folder)
    list(LENGTH parts count)
    set(links "")
    if(count GREATER 2)
      list(GET parts 2 links)
      separate_arguments(links UNIX_COMMAND "${links}")
    endif()
    list(APPEND modules ${m})
    set(folder_${m} ${folder})
    set(links_${m} ${links})
  endforeach()
  foreach(added IN LISTS ADD_MODULES)
    string(REPLACE ">" ";" parts "${added}")
    list(GET parts 0 m)
    list(GET parts 1 folder_${m})
    list(APPEND modules ${m})
  endforeach()
  foreach(added IN LISTS ADD_EDGES)
    string(REPLACE ">" ";" parts "${added}")
    list(GET parts 0 from)
    list(GET parts 1 to)
    list(APPEND links_${from} ${to})
  endforeach()

  # Rows: one for every library, none for a library the build lacks.
  foreach(m IN LISTS modules)
    if(NOT m IN_LIST layers)
      vex_layer_missing_row_message(${m} ${folder_${m}} msg)
      string(APPEND problems "\n  ${msg}")
      list(REMOVE_ITEM modules ${m})
    endif()
  endforeach()
  foreach(l IN LISTS layers)
    if(NOT l IN_LIST modules)
      string(APPEND problems "\n  cmake/Layers.cmake has a row for ${l}, which the build does not declare")
    endif()
  endforeach()

  # Links: only what the row allows.
  foreach(m IN LISTS modules)
    vex_layer_reach(${m} reach)
    get_property(uses GLOBAL PROPERTY VEX_LAYER_USES_${m})
    foreach(l IN LISTS links_${m})
      if(l IN_LIST modules OR l IN_LIST layers)
        if(NOT l IN_LIST reach)
          string(APPEND problems "\n  ${m} links ${l}, which its row in cmake/Layers.cmake does not reach")
        endif()
      elseif(NOT l IN_LIST uses)
        string(APPEND problems "\n  ${m} links ${l}, which its row in cmake/Layers.cmake does not name")
      endif()
    endforeach()
  endforeach()

  # Includes, file by file.
  set_property(GLOBAL PROPERTY VEX_LAYER_PROBLEMS "")
  set(files "")
  foreach(m IN LISTS modules)
    file(GLOB found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder_${m}}/*.h ${SOURCE_DIR}/${folder_${m}}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  foreach(dir IN ITEMS tests fuzz bench tools)
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  list(REMOVE_DUPLICATES files)
  foreach(rel IN LISTS files)
    vex_read_include_lines(${SOURCE_DIR}/${rel} lines)
    vex_check_includes(${rel} "${lines}" "${modules}")
  endforeach()
  if(DEFINED PROBE_AS)
    string(REPLACE "\n" ";" lines "${PROBE_TEXT}")
    vex_check_includes(${PROBE_AS} "${lines}" "${modules}")
  endif()
  get_property(include_problems GLOBAL PROPERTY VEX_LAYER_PROBLEMS)
  string(APPEND problems "${include_problems}")

  # No link edge to a library of ours that no source of the library uses.
  foreach(m IN LISTS modules)
    get_property(used GLOBAL PROPERTY VEX_USED_${m})
    foreach(l IN LISTS links_${m})
      if(l IN_LIST modules AND NOT l IN_LIST used)
        string(APPEND problems "\n  ${m} links ${l}, but none of its sources includes a header of ${l}: drop the link")
      endif()
    endforeach()
  endforeach()

  # The map of the house: a row per library, its arrows the real links.
  vex_read_architecture_doc()
  foreach(m IN LISTS modules)
    if(NOT m IN_LIST doc_libs)
      string(APPEND problems "\n  ${m} is built but docs/architecture.md has no row for it")
      continue()
    endif()
    set(ours ${links_${m}})
    list(FILTER ours INCLUDE REGEX "^vex_")
    get_property(doc GLOBAL PROPERTY VEX_DOC_LINKS_${m})
    foreach(l IN LISTS ours)
      if(NOT l IN_LIST doc)
        string(APPEND problems "\n  ${m} links ${l}, but its row in docs/architecture.md does not show it")
      endif()
    endforeach()
    foreach(l IN LISTS doc)
      if(NOT l IN_LIST ours)
        string(APPEND problems "\n  docs/architecture.md shows ${m} using ${l}, but ${m} does not link it")
      endif()
    endforeach()
  endforeach()
  foreach(l IN LISTS doc_libs)
    if(NOT l IN_LIST modules)
      string(APPEND problems "\n  docs/architecture.md has a row for ${l}, which the build does not declare")
    endif()
  endforeach()

  if(problems)
    message(FATAL_ERROR "The layers do not hold (cmake/Layers.cmake, docs/architecture.md):${problems}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  vex_run_layer_check()
endif()
