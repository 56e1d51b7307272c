#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a build folder of their own and runs each for a
# bounded time (FUZZ_SECONDS, default 60; FUZZ_TARGETS names some of them). A crash stops the
# run with the input that caused it.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DHB_BUILD_FUZZ=ON -DHB_BUILD_UI=OFF -DHB_BUILD_TESTS=OFF -DHB_BUILD_BENCH=OFF >/dev/null
read -r -a targets <<<"${FUZZ_TARGETS:-aircraft_cfg_fuzz gauge_list_fuzz bmp_fuzz dds_fuzz jpeg_png_fuzz}"
cmake --build "$build" --target "${targets[@]}"

for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  # The image decoders start from a small file of each kind they read.
  if [ -d "$root/fuzz/seeds/$target" ]; then
    cp -n "$root/fuzz/seeds/$target"/* "$corpus"/
  fi
  echo "fuzzing $target for ${seconds}s"
  log="$build/$target.log"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
    -dict="$root/fuzz/$target.dict" -artifact_prefix="$build/$target-" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $target failed; see $log" >&2
    exit 1
  fi
  tail -n 12 "$log"
done
