# shellcheck shell=bash
# Sourced by the scripts that build: ccache in front of the compilers, with its
# cache outside the checkout, so that a build folder made again, another build
# folder of the same sources or another clone compiles only what changed.
# Expects $top, the checkout.
#
#   VH_CCACHE_DIR    the cache (default ${XDG_CACHE_HOME:-~/.cache}/varnex-holl/ccache)
#   VH_CCACHE_SIZE   its size limit (default 5G; ccache removes the oldest files)
#   VH_CCACHE=0      builds without it
: "${top:?the checkout}"

compiler_cache_dir=${VH_CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/varnex-holl/ccache}

# compiler_cache_options: sets compiler_cache=(CMake options) that put ccache in
# front of the C and C++ compilers, or take it away when ccache is missing or
# VH_CCACHE=0. The launcher names the cache and this checkout itself, so that a
# build started by hand (cmake --build) uses it as the scripts do. Paths below the
# checkout are hashed relative to it, and the build folder is not hashed: another
# clone's objects serve this one (their debug information then names the other
# clone's folder as the one they were compiled in).
compiler_cache_options() {
  local launcher=''
  if [ "${VH_CCACHE:-1}" != 0 ] && command -v ccache >/dev/null; then
    mkdir -p "$compiler_cache_dir"
    # The precompiled headers (cmake/PrecompiledHeaders.cmake) are cached only
    # with this sloppiness; they are made in the build itself, hence the mtime.
    CCACHE_DIR=$compiler_cache_dir ccache --set-config=sloppiness=pch_defines,time_macros,include_file_mtime,include_file_ctime
    CCACHE_DIR=$compiler_cache_dir ccache --set-config=hash_dir=false
    # A file not in the cache is compiled once, its dependencies taken from the
    # compiler's own list (-MD), rather than run through the preprocessor first.
    CCACHE_DIR=$compiler_cache_dir ccache --set-config=depend_mode=true
    CCACHE_DIR=$compiler_cache_dir ccache --max-size="${VH_CCACHE_SIZE:-5G}" >/dev/null
    launcher="env;CCACHE_DIR=$compiler_cache_dir;CCACHE_BASEDIR=$top;ccache"
  fi
  compiler_cache=("-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher" "-DCMAKE_C_COMPILER_LAUNCHER=$launcher")
}

# compiler_cache_counts: "HITS MISSES" of the cache so far (0 0 without ccache).
compiler_cache_counts() {
  if [ "${VH_CCACHE:-1}" = 0 ] || ! command -v ccache >/dev/null || [ ! -d "$compiler_cache_dir" ]; then
    echo "0 0"
    return
  fi
  CCACHE_DIR=$compiler_cache_dir ccache --print-stats | awk -F'\t' '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
    $1 == "cache_miss" { misses += $2 }
    END { print hits + 0, misses + 0 }'
}

# compiler_cache_build [--quiet] NAME CMAKE-BUILD-ARGUMENTS...: runs cmake --build
# with the arguments (its output left out with --quiet), then prints how many of
# its compilations came from the cache:
# "== NAME, compiler cache: HITS of COMPILATIONS from the cache (SIZE in DIR)".
compiler_cache_build() {
  local quiet=false name before after hits misses counts
  [ "$1" = --quiet ] && { quiet=true; shift; }
  name=$1
  shift
  before=$(compiler_cache_counts)
  if $quiet; then cmake --build "$@" >/dev/null; else cmake --build "$@"; fi
  after=$(compiler_cache_counts)
  read -ra counts <<<"$before $after"
  hits=$((counts[2] - counts[0]))
  misses=$((counts[3] - counts[1]))
  if [ "${compiler_cache[0]-}" = "-DCMAKE_CXX_COMPILER_LAUNCHER=" ]; then
    echo "== $name, compiler cache: none (ccache is not installed, or VH_CCACHE=0)"
  else
    echo "== $name, compiler cache: $hits of $((hits + misses)) compilations from the cache" \
      "($(du -sh "$compiler_cache_dir" | cut -f1) in $compiler_cache_dir)"
  fi
}
