#!/usr/bin/env bash
# Builds the Wine attribute probe by hand (the platform tests build it through CMake):
#   tools/wine-attr-probe/build.sh [OUTPUT.exe]
# Then, for instance:
#   WINEPREFIX=/tmp/probe-prefix WINEDEBUG=-all wine OUTPUT.exe make 'Z:\tmp\tree'
#   getfattr -d -R -e text /tmp/tree
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/probe.exe}"
compiler="$(command -v x86_64-w64-mingw32-g++-posix || command -v x86_64-w64-mingw32-g++)"
"$compiler" -std=c++17 -O1 -static -Wall -Wextra -Werror -o "$out" "$here/probe.cpp"
echo "$out"
