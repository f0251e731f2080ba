# shellcheck shell=bash
# Sourced by the Windows scripts, which need programs of the Linux build: the
# Linux vh to compare vh.exe with, the icon drawer. Expects $top, the checkout.

host_build=${VH_BUILD_DIR:-$top/build}

# build_host_targets TARGET...: brings the targets up to date in the host build
# (scripts/test's folder), configuring it as scripts/test does when it is new.
build_host_targets() {
  if [ ! -f "$host_build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$host_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVH_WERROR=ON >/dev/null
  fi
  cmake --build "$host_build" -j "${VH_JOBS:-$(nproc)}" --target "$@" >/dev/null
}
