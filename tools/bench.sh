#!/usr/bin/env bash
# Runs the benchmark programs of a build folder; each ends with "name: value" lines, a figure's
# median first, its least and greatest run after it.
#   tools/bench.sh [BUILD_DIR]
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="$(hb_build_dir "${1:-}")"

echo "== inventory, inventory --sizes and removal from outside, against the floor program =="
"$build/bench/scale_bench"

echo "== inventory =="
"$build/bench/inventory_bench"

echo "== memory =="
"$build/bench/memory_bench"

echo "== sweep =="
"$build/bench/sweep_bench"

if [ -x "$build/bench/list_bench" ]; then
  echo "== selection list =="
  "$build/bench/list_bench"
fi
echo "== removal =="
"$build/bench/removal_bench"
echo "== many files in one folder =="
"$build/bench/many_files_bench"
echo "== the picture of a variant =="
"$build/bench/preview_bench"
echo "== a hundred variants in one set =="
"$build/bench/batch_removal_bench"
