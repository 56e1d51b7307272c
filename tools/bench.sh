#!/usr/bin/env bash
# Runs the benchmark programs of a build folder; each ends with "name: value" lines.
#   tools/bench.sh BUILD_DIR
set -euo pipefail

build="${1:-build}"

echo "== inventory =="
"$build/bench/inventory_bench"

echo "== sweep =="
"$build/bench/sweep_bench"
