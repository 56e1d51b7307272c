#!/usr/bin/env bash
# Cross-builds hbroom.exe and hangarbroom.exe (statically linked), strips them and packs them with
# a short README.txt into build/windows/hangarbroom-VERSION-win64.zip.
#   tools/windows-dist.sh [BUILD_DIR]
set -euo pipefail
. "$(dirname "$0")/lib.sh"
native="$(hb_build_dir "${1:-}")"
out="${HB_WINDOWS_BUILD:-$native/windows}"
version="$(sed -n 's/^project(Hangarbroom VERSION \([0-9.]*\).*/\1/p' "$hb_root/CMakeLists.txt")"
cmake -S "$hb_root" -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$hb_root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DHB_BUILD_UI=OFF -DHB_BUILD_BENCH=OFF \
  -DHB_GTEST_SOURCE=/usr/src/googletest >/dev/null
cmake --build "$out" --target hbroom hangarbroom
stage="$out/dist/hangarbroom-$version"
rm -rf "$out/dist"
mkdir -p "$stage"
cp "$out/src/cli/hbroom.exe" "$out/src/winui/hangarbroom.exe" "$stage/"
# The build keeps its symbols for the tests' traces; the programs handed out go without them.
x86_64-w64-mingw32-strip --strip-all "$stage/hbroom.exe" "$stage/hangarbroom.exe"
cat >"$stage/README.txt" <<TEXT
Hangarbroom $version for Windows (64-bit)

hangarbroom.exe  the windows: start it from the folder where it may keep its working folders
                 (Temp_Path, Unused Gauges) and its settings file hbroom_set.cfg.
hbroom.exe       the same work from the command line: hbroom.exe help

Both are single programs with no DLL beside them. They need Windows 7 or later, 64-bit.

Windows XP would need a 32-bit build (the i686 mingw-w64 compiler) for Windows XP
(_WIN32_WINNT 0x0501), without the per-monitor DPI setting of the manifest, and without
the Windows Vista and later call the file-system layer makes
(GetFinalPathNameByHandleW).
TEXT
sed -i 's/$/\r/' "$stage/README.txt"
zip="$out/hangarbroom-$version-win64.zip"
rm -f "$zip"
(cd "$out/dist" && cmake -E tar cf "$zip" --format=zip "hangarbroom-$version")
echo "$zip"
