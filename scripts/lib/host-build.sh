# shellcheck shell=bash
# Sourced by the scripts over the Linux build of build/: scripts/test, which
# builds and tests it; scripts/package-deb, which packs that same build; the
# Windows scripts, which need programs of it (the Linux vh to compare vh.exe
# with, the icon drawer). Expects $top, the checkout.
: "${top:?the checkout}"
. "$top/scripts/lib/ccache.sh"

host_build=${VH_BUILD_DIR:-$top/build}

# configure_host_build: configures the host build alike for every script, so
# that none reconfigures what another built: RelWithDebInfo with warnings as
# errors and, where dpkg-buildflags is (Debian), the flags every Debian package is
# built with (fortified functions, stack protector, read-only relocations,
# immediate binding), so the tests test what the package ships; installed under
# /usr with the programs in /usr/games, as the package has them.
configure_host_build() {
  local cxxflags='' ldflags=''
  if command -v dpkg-buildflags >/dev/null; then
    # Run from the checkout, whose path -ffile-prefix-map takes out of the objects.
    cxxflags=$(cd "$top" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
    cxxflags+=" $(cd "$top" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)"
    ldflags=$(cd "$top" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)
  fi
  compiler_cache_options
  cmake -S "$top" -B "$host_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVH_WERROR=ON \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games "${compiler_cache[@]}"
}

# build_host_targets TARGET...: brings the targets up to date in the host build,
# configuring it first when it is new.
build_host_targets() {
  if [ ! -f "$host_build/CMakeCache.txt" ]; then
    configure_host_build >/dev/null
  fi
  cmake --build "$host_build" -j "${VH_JOBS:-$(nproc)}" --target "$@" >/dev/null
}
