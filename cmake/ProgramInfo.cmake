# The program's identity, kept in one place: the version is project()'s, the
# desktop id names the desktop entry, the icon and the AppStream metadata, and
# the release date is the newest release of the metadata's history, which must
# be this version. Writes the header base/ProgramInfo.h into VH_GENERATED_DIR.

set(VH_APP_ID io.github.varnexholl.VarnexHoll)
set(VH_METAINFO ${CMAKE_CURRENT_SOURCE_DIR}/data/${VH_APP_ID}.metainfo.xml)
set(VH_DESKTOP_FILE ${CMAKE_CURRENT_SOURCE_DIR}/data/${VH_APP_ID}.desktop)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VH_METAINFO})

file(STRINGS ${VH_METAINFO} VH_RELEASE_LINES REGEX "<release ")
list(GET VH_RELEASE_LINES 0 newest)
string(REGEX MATCH "version=\"([^\"]+)\" date=\"([0-9-]+)\"" matched "${newest}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest release of ${VH_METAINFO} is '${CMAKE_MATCH_1}', not this version "
                      "${PROJECT_VERSION}: add the release to its history.")
endif()
set(VH_RELEASE_DATE ${CMAKE_MATCH_2})

set(VH_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/ProgramInfo.h.in ${VH_GENERATED_DIR}/base/ProgramInfo.h @ONLY)
