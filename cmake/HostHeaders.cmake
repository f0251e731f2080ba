# A cross build takes the host's header-only CLI11 (Debian's libcli11-dev) from a
# folder that holds nothing but its headers: all of the host's /usr/include on the
# include path would hide the target's own C and C++ library headers.
find_path(VH_HOST_CLI11_DIR CLI/CLI.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(VH_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${VH_HOST_HEADERS})
file(CREATE_LINK ${VH_HOST_CLI11_DIR}/CLI ${VH_HOST_HEADERS}/CLI SYMBOLIC)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${VH_HOST_HEADERS})
