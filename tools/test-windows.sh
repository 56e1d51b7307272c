#!/usr/bin/env bash
# The Windows half of `make test`: cross-builds the core libraries, hbroom.exe and the core test
# executables with mingw-w64 (GoogleTest compiled from Debian's sources with the same toolchain),
# runs the tests under Wine in a fresh prefix below build/windows, and prints how many ran.
# Then checks the Linux build and the Windows build against each other: the two file-system
# backends on each other's trees, and hbroom inventory on one generated hangar.
#
# Usage: tools/test-windows.sh [NATIVE_BUILD_DIR]   (default build; used for the comparison)
# HB_WINDOWS_BUILD chooses another folder for the cross build (default build/windows).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${HB_WINDOWS_BUILD:-$root/build/windows}"
native="${1:-$root/build}"
jobs="$(nproc 2>/dev/null || echo 2)"

wine="$(command -v wine64 || true)"
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
wineserver="$(command -v wineserver || true)"
[ -n "$wineserver" ] || wineserver=/usr/lib/wine/wineserver
gtest_source=/usr/src/googletest

for need in x86_64-w64-mingw32-g++-posix "$wine" "$wineserver"; do
  if ! command -v "$need" >/dev/null 2>&1; then
    echo "test-windows: $need is missing (tools/setup.sh installs mingw-w64 and wine)" >&2
    exit 1
  fi
done
if [ ! -f "$gtest_source/CMakeLists.txt" ]; then
  echo "test-windows: $gtest_source is missing (Debian package googletest)" >&2
  exit 1
fi

# A fresh prefix every run, so no test depends on what an earlier run left in C:.
prefix="$out/wineprefix"
rm -rf "$prefix"
mkdir -p "$out"
# No display: the programs are console programs. The overrides stop wineboot from offering to
# install Mono and Gecko, which would need a window.
wine_env=(-u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$prefix" WINEDEBUG=-all
  WINEDLLOVERRIDES="mscoree,mshtml=")
emulator="/usr/bin/env"
for part in "${wine_env[@]}" "$wine"; do
  emulator="$emulator;$part"
done

echo "== Windows cross build (mingw-w64) in $out"
cmake -S "$root" -B "$out" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DHB_BUILD_UI=OFF -DHB_BUILD_BENCH=OFF \
  -DHB_GTEST_SOURCE="$gtest_source" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" >/dev/null
cmake --build "$out" -j "$jobs"

echo "== Wine prefix $prefix"
env "${wine_env[@]}" "$wine" wineboot --init >/dev/null 2>&1 || true
env WINEPREFIX="$prefix" "$wineserver" -w
trap 'env WINEPREFIX="$prefix" "$wineserver" -k >/dev/null 2>&1 || true' EXIT

echo "== Core tests under Wine"
results="$out/gtest-results"
rm -rf "$results"
mkdir -p "$results"
status=0
ctest --test-dir "$out" --output-on-failure -j "$jobs" || status=$?

# Each test executable wrote one XML report; sum their counts.
ran=0
failed=0
skipped=0
reports=0
for report in "$results"/*.xml; do
  [ -e "$report" ] || continue
  reports=$((reports + 1))
  header="$(grep -m1 '<testsuites' "$report" || true)"
  tests="$(sed -n 's/.* tests="\([0-9]*\)".*/\1/p' <<<"$header")"
  disabled="$(sed -n 's/.* disabled="\([0-9]*\)".*/\1/p' <<<"$header")"
  failures="$(sed -n 's/.* failures="\([0-9]*\)".*/\1/p' <<<"$header")"
  errors="$(sed -n 's/.* errors="\([0-9]*\)".*/\1/p' <<<"$header")"
  ran=$((ran + ${tests:-0} - ${disabled:-0}))
  failed=$((failed + ${failures:-0} + ${errors:-0}))
  skipped=$((skipped + $(grep -c '<skipped' "$report" || true)))
done
executables="$(ctest --test-dir "$out" -N | sed -n 's/^Total Tests: //p')"
passed=$((ran - failed - skipped))
echo "Under Wine: $ran tests ran in $reports of ${executables:-0} test executables:" \
  "$passed passed, $skipped skipped, $failed failed"
if [ "$reports" != "${executables:-0}" ]; then
  echo "test-windows: some test executables wrote no report (crashed or did not start)" >&2
  status=1
fi

echo "== Linux and Windows builds against each other (native build: $native)"
"$root/tools/compare-backends-wine.sh" "$native" "$out" || status=1
"$root/tools/compare-inventory-wine.sh" "$native" "$out" || status=1
exit "$status"
