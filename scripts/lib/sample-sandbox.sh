# shellcheck shell=bash
# Sourced by scripts/demo and scripts/screenshots: the program built, and a
# sandbox in which it starts on the sample game. Expects $top, the checkout.

: "${top:?the checkout}"
. "$top/scripts/lib/host-build.sh"
build=$host_build

# prepare_sample_sandbox NAME: builds everything, then makes $build/NAME afresh
# with the sample game prepared by vh init, its settings and data folder inside
# it (XDG_CONFIG_HOME and XDG_DATA_HOME, exported), so that a player's own
# settings and races are never touched. Sets $sandbox.
prepare_sample_sandbox() {
  "$top/scripts/setup"
  # scripts/test's configuration, so that neither builds again what the other built.
  configure_host_build >/dev/null
  cmake --build "$build" -j "$(nproc)" >/dev/null
  sandbox=$build/$1
  rm -rf "$sandbox"
  export XDG_CONFIG_HOME=$sandbox/config XDG_DATA_HOME=$sandbox/data
  "$build/vh" sample-game "$sandbox/game" >/dev/null
  "$build/vh" init --game "$sandbox/game" >/dev/null
}
