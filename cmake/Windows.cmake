# Windows specifics of the build (mingw-w64 on Debian: cmake/mingw-w64-x86_64.cmake).

# vh and the tests link the C and C++ runtimes in, so they need only the system's
# DLLs: vh.exe runs from any folder, the tests under Wine without a path to the
# compiler's DLLs. The Qt programs share the runtime DLLs that Qt itself uses.
target_link_options(vh PRIVATE -static)
get_property(VH_CORE_TEST_PROGRAMS GLOBAL PROPERTY VH_CORE_TEST_PROGRAMS)
foreach(program ${VH_CORE_TEST_PROGRAMS})
  target_link_options(${program} PRIVATE -static)
endforeach()

# Each program says who it is (Properties > Details): a version resource from
# project()'s version, the publisher and copyright of data/copyright. The desktop
# application is a windowed program (no console) whose icon, drawn by the host
# build's vh-write-icons, is its first icon resource.
set(VH_WINDOWS_ICON "" CACHE FILEPATH "The program's icon as an .ico file, for the resources of varnex-holl.exe")
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/data/copyright VH_COPYRIGHT_LINE REGEX "^Copyright: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright: *" "" VH_COPYRIGHT_HOLDERS "${VH_COPYRIGHT_LINE}")
string(REGEX REPLACE "^[0-9, -]+" "" VH_PUBLISHER "${VH_COPYRIGHT_HOLDERS}")
set(VH_COPYRIGHT "Copyright (C) ${VH_COPYRIGHT_HOLDERS}, GNU GPL 3 or later")
set(VH_RC_VERSION "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
if(PROJECT_VERSION_PATCH)
  set(VH_RC_VERSION "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
endif()
function(vh_windows_resources target description icon)
  set(VH_RC_TARGET ${target})
  set(VH_RC_DESCRIPTION "${description}")
  set(VH_RC_ICON "")
  if(icon)
    set(VH_RC_ICON "1 ICON \"${icon}\"")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/VersionInfo.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

vh_windows_resources(vh "vh, the command-line tool of Varnex Holl" "")
if(TARGET vh-picture-import)
  vh_windows_resources(vh-picture-import "The picture importer of vh (Varnex Holl)" "")
endif()
if(TARGET varnex-holl)
  set_target_properties(varnex-holl PROPERTIES WIN32_EXECUTABLE ON)
  vh_windows_resources(varnex-holl "Varnex Holl, the race designer for Master of Orion II" "${VH_WINDOWS_ICON}")
endif()

# The known folders, the wide command line and the registry (base/platform/Windows.cpp).
target_link_libraries(vh_base PUBLIC shell32 ole32 uuid advapi32)

# The tests of the windows run on Qt's offscreen platform on Linux. In a Windows
# build with Qt (the one scripts/windows-test and scripts/package-windows share)
# their programs are built only when asked for: their tests are found by running
# them, which under Wine needs the Qt DLLs beside them.
function(vh_leave_out_window_tests folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(type STREQUAL "EXECUTABLE" AND links MATCHES "(^|;)(Qt6::[^;]*|vh_[a-z_]*_ui)(;|$)")
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    vh_leave_out_window_tests(${subfolder})
  endforeach()
endfunction()
if(BUILD_TESTING AND TARGET vh_shell_ui)
  vh_leave_out_window_tests(${PROJECT_SOURCE_DIR}/tests)
endif()
