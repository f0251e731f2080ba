# Each folder of src/ is a library of its own that sees only its own headers and
# those of the libraries it links: its headers are offered to the compiler from
# a folder of the build that holds links to them and nothing else. An #include
# of a folder above (in any spelling: <game/...>, "base/../game/...") finds no
# file, so a wrong include fails the build. A quoted include is looked for in
# the including file's own folder first, though ("ui/X.h" from shell/), and a
# ".." from there reaches any folder: scripts/check-layers refuses those, and
# every include of a layer its library does not link, as a step of the build.
#
# vh_layer(<target> <folder> [QT] [PCH <kinds>...] [LINKS <libraries>...])
#   folder: the folder under src/ (base, game, shell/ui, ...); its *.cpp are the
#   library's sources, its *.h its headers, each without its subfolders.
#   PCH: the kinds of headers to precompile (cmake/PrecompiledHeaders.cmake);
#   by default std, and qt-widgets for a QT library.
set(VH_LAYER_HEADERS ${CMAKE_BINARY_DIR}/layers)
include(${CMAKE_CURRENT_LIST_DIR}/PrecompiledHeaders.cmake)

# vh_stage_headers(<stage> <folder> <headers>): a folder of links to the headers,
# named as they are included ("<folder>/<name>.h"), and nothing else.
function(vh_stage_headers stage folder headers)
  file(REMOVE_RECURSE ${stage})
  file(MAKE_DIRECTORY ${stage}/${folder})
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${stage}/${folder}/${name} SYMBOLIC)
  endforeach()
endfunction()

function(vh_layer target folder)
  cmake_parse_arguments(LAYER "QT" "" "PCH;LINKS" ${ARGN})
  set(source_dir ${PROJECT_SOURCE_DIR}/src/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${source_dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${source_dir}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")

  set(stage ${VH_LAYER_HEADERS}/${target})
  vh_stage_headers(${stage} ${folder} "${headers}")

  if(LAYER_QT)
    file(GLOB resources CONFIGURE_DEPENDS ${source_dir}/*.qrc)
    add_library(${target} STATIC ${sources} ${headers} ${resources})
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
  else()
    add_library(${target} STATIC ${sources})
  endif()
  target_include_directories(${target} PUBLIC ${stage})
  target_link_libraries(${target} PUBLIC ${LAYER_LINKS})
  if(NOT LAYER_PCH)
    set(LAYER_PCH std)
    if(LAYER_QT)
      list(APPEND LAYER_PCH qt-widgets)
    endif()
  endif()
  vh_precompile_headers(${target} ${LAYER_PCH})
  set_property(GLOBAL APPEND PROPERTY VH_LAYER_TARGETS ${target})
endfunction()

# vh_layer_private_headers(<target> <folder>): the headers of a folder under src/
# that the library's own sources see and no other library (the shared parts of
# base/platform/), staged as vh_layer stages its headers.
function(vh_layer_private_headers target folder)
  set(stage ${VH_LAYER_HEADERS}/${target}-private)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  vh_stage_headers(${stage} ${folder} "${headers}")
  target_include_directories(${target} PRIVATE ${stage})
endfunction()

# The includes the compiler cannot refuse, checked whenever a file of src/ or
# the table of layers changes: the build fails on them as on the others.
if(CMAKE_HOST_UNIX)
  file(GLOB_RECURSE VH_LAYER_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp)
  set(VH_LAYERS_CHECKED ${CMAKE_BINARY_DIR}/layer-includes.checked)
  add_custom_command(OUTPUT ${VH_LAYERS_CHECKED}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-layers ${PROJECT_SOURCE_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${VH_LAYERS_CHECKED}
    DEPENDS ${VH_LAYER_FILES} ${PROJECT_SOURCE_DIR}/scripts/check-layers ${PROJECT_SOURCE_DIR}/CMakeLists.txt
    COMMENT "Checking the includes against the layers (scripts/check-layers)")
  add_custom_target(vh-check-layers ALL DEPENDS ${VH_LAYERS_CHECKED})
endif()
