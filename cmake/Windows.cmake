# Windows specifics of the build (mingw-w64 on Debian: cmake/mingw-w64-x86_64.cmake).

# vh and the tests link the C and C++ runtimes in, so they need only the system's
# DLLs: vh.exe runs from any folder, the tests under Wine without a path to the
# compiler's DLLs. The Qt programs share the runtime DLLs that Qt itself uses.
target_link_options(vh PRIVATE -static)
if(TARGET vh_tests)
  target_link_options(vh_tests PRIVATE -static)
endif()

# The desktop application is a windowed program (no console) whose icon, drawn by
# the host build's vh-write-icons, is its first icon resource.
set(VH_WINDOWS_ICON "" CACHE FILEPATH "The program's icon as an .ico file, for the resources of varnex-holl.exe")
if(TARGET varnex-holl)
  set_target_properties(varnex-holl PROPERTIES WIN32_EXECUTABLE ON)
  if(VH_WINDOWS_ICON)
    set(VH_WINDOWS_RC ${CMAKE_CURRENT_BINARY_DIR}/varnex-holl.rc)
    file(WRITE ${VH_WINDOWS_RC} "1 ICON \"${VH_WINDOWS_ICON}\"\n")
    target_sources(varnex-holl PRIVATE ${VH_WINDOWS_RC})
  endif()
endif()

# The known folders, the wide command line and the registry (base/platform/Windows.cpp).
target_link_libraries(vh_base PUBLIC shell32 ole32 uuid advapi32)
