#!/usr/bin/env bash
# The Windows half of `make test`: cross-builds the core libraries, hbroom.exe and the core test
# executables with mingw-w64 (GoogleTest compiled from Debian's sources with the same toolchain),
# runs the tests under Wine in copies of a fresh prefix below BUILD_DIR/windows, and prints how
# many ran. Beside them it checks the Linux build and the Windows build against each other: the
# two file-system backends on each other's trees, and hbroom inventory on one generated hangar;
# and drives the windows of hangarbroom.exe (tools/test-windows-gui.sh).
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

# A fresh prefix every run, so no test depends on what an earlier run left in C:. CTest starts
# each test executable under Wine in a copy of its own of core_prefix (tools/test-windows-run.sh),
# taken from the fresh prefix before anything runs in it.
prefix="$out/wineprefix"
core_prefix="$out/wineprefix-core"
rm -rf "$prefix" "$core_prefix" "$core_prefix-runs"
mkdir -p "$out"
emulator="$root/tools/test-windows-run.sh;$core_prefix"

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
hb_copy_prefix "$prefix" "$core_prefix"
side=()
stop() {
  [ ${#side[@]} -eq 0 ] || kill "${side[@]}" 2>/dev/null || true
  env WINEPREFIX="$prefix" "$hb_wineserver" -k >/dev/null 2>&1 || true
}
trap stop EXIT

# The comparisons and the window tests need the two builds, not the core tests' results: they
# run beside the core tests, each into a log of its own, shown whole once the core tests end.
logs="$out/side-logs"
rm -rf "$logs"
mkdir -p "$logs"
"$root/tools/compare-backends-wine.sh" "$native" "$out" >"$logs/backends.txt" 2>&1 &
side+=($!)
"$root/tools/compare-inventory-wine.sh" "$native" "$out" >"$logs/inventory.txt" 2>&1 &
side+=($!)
"$root/tools/test-windows-gui.sh" "$native" "$out" >"$logs/windows.txt" 2>&1 &
side+=($!)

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

# Shows the log of the side job at INDEX once it has ended; a failed job fails the run.
show_side() {
  local index="$1" log="$2"
  wait "${side[$index]}" || status=1
  cat "$log"
}
echo "== Linux and Windows builds against each other (native build: $native)"
show_side 0 "$logs/backends.txt"
show_side 1 "$logs/inventory.txt"

echo "== hangarbroom.exe's windows under Wine and Xvfb"
show_side 2 "$logs/windows.txt"
side=()
exit "$status"
