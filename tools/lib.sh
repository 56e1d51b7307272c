# shellcheck shell=bash
# Sourced by the scripts in tools/: the repository root, the build folder a script is given, and
# Wine. A script starts with
#   . "$(dirname "$0")/lib.sh"

hb_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The build folder from a script's BUILD argument (default build) as an absolute path. A
# relative one is taken from the repository root, as `make BUILD=...` means it, wherever the
# script is started.
hb_build_dir() {
  local build="${1:-build}"
  case "$build" in
    /*) ;;
    *) build="$hb_root/$build" ;;
  esac
  printf '%s\n' "$build"
}

# Stops the calling script when a program it runs has not been built:
#   hb_require_built SCRIPT_NAME FILE...
hb_require_built() {
  local script="$1"
  shift
  local need
  for need in "$@"; do
    if [ ! -x "$need" ]; then
      echo "$script: $need is missing (build both trees first)" >&2
      exit 1
    fi
  done
}

# Debian's wine64 package puts its loader and server on PATH or, without wine64's alternatives,
# below /usr/lib/wine.
hb_wine="$(command -v wine64 || true)"
[ -n "$hb_wine" ] || hb_wine=/usr/lib/wine/wine64
hb_wineserver="$(command -v wineserver || true)"
[ -n "$hb_wineserver" ] || hb_wineserver=/usr/lib/wine/wineserver

# What every Wine run here leaves out or sets: no display, since the programs are console
# programs; no debug lines; and no offer from wineboot to install Mono and Gecko, which would
# need a window. Used as: env "${hb_wine_env[@]}" WINEPREFIX=... "$hb_wine" PROGRAM ...
hb_wine_env=(-u DISPLAY -u WAYLAND_DISPLAY WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=")

# Runs a Windows program under Wine in the prefix PREFIX: hb_run_wine PREFIX PROGRAM [ARGS...]
hb_run_wine() {
  local prefix="$1"
  shift
  env "${hb_wine_env[@]}" WINEPREFIX="$prefix" "$hb_wine" "$@"
}

# Wine maps the Unix root to drive Z:, so Z: and the path with "\" is the same file for a
# Windows program.
hb_wine_path() {
  local path="$1"
  printf 'Z:%s' "${path//\//\\}"
}

# Copies the Wine prefix FROM into TO, a new folder, by hard links: cheap, and Wine replaces no
# file of a prefix in place but its registry files, which a wineserver writes into directly when
# they have more than one link, so those are copied.
hb_copy_prefix() {
  local from="$1" to="$2" registry
  mkdir -p "$to"
  cp -al "$from/." "$to/"
  for registry in "$from"/*.reg; do
    cp --remove-destination "$registry" "$to/"
  done
}
