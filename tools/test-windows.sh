#!/usr/bin/env bash
# The Windows half of `make test`: cross-builds the core libraries, hbroom.exe and the core test
# executables with mingw-w64 (GoogleTest compiled from Debian's sources with the same toolchain),
# runs the tests under Wine in a fresh prefix below BUILD_DIR/windows, and prints how many ran.
# Then checks the Linux build and the Windows build against each other: the two file-system
# backends on each other's trees, and hbroom inventory on one generated hangar; and drives the
# windows of hangarbroom.exe (tools/test-windows-gui.sh).
#
# Usage: tools/test-windows.sh [BUILD_DIR]   (default build: the Linux build to compare with)
# HB_WINDOWS_BUILD chooses another folder for the cross build (default BUILD_DIR/windows).
set -euo pipefail
. "$(dirname "$0")/lib.sh"

root="$hb_root"
native="$(hb_build_dir "${1:-}")"
out="${HB_WINDOWS_BUILD:-$native/windows}"
jobs="$(nproc 2>/dev/null || echo 2)"
gtest_source=/usr/src/googletest

for need in x86_64-w64-mingw32-g++-posix "$hb_wine" "$hb_wineserver"; do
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
# CTest starts each test executable through env and Wine, as hb_run_wine would.
emulator="/usr/bin/env"
for part in "${hb_wine_env[@]}" WINEPREFIX="$prefix" "$hb_wine"; do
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
hb_run_wine "$prefix" wineboot --init >/dev/null 2>&1 || true
env WINEPREFIX="$prefix" "$hb_wineserver" -w
trap 'env WINEPREFIX="$prefix" "$hb_wineserver" -k >/dev/null 2>&1 || true' EXIT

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

echo "== hangarbroom.exe's windows under Wine and Xvfb"
"$root/tools/test-windows-gui.sh" "$native" "$out" || status=1
exit "$status"
