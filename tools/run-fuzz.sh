#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each over its seed corpus for a
# fixed number of inputs. Usage: tools/run-fuzz.sh [RUNS]   (default 20000)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20000}"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DOXYGROVE_FUZZ=ON >/dev/null
targets=(record_document remote_config remote_document script reminder_windows shipped_assets)
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}" -j 2

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  # New inputs go to a scratch folder; the committed seeds stay as they are.
  scratch="build-fuzz/corpus-$target"
  mkdir -p "$scratch"
  echo "fuzz_$target: $runs runs"
  "build-fuzz/fuzz/fuzz_$target" -runs="$runs" -seed=1 -max_len=4096 -timeout=10 \
    "$scratch" "fuzz/corpus/$target"
done
