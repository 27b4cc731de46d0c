#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
#   tools/run-tests.sh              the normal build, in build/
#   tools/run-tests.sh --sanitize   with AddressSanitizer and UBSan, in build-sanitize/
#   tools/run-tests.sh --clang      built with clang, in build-clang/
# JOBS sets how many compilers and tests run at once (default: every CPU).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

jobs="${JOBS:-$(nproc)}"
build=build
flags=()
case "${1:-}" in
  "") ;;
  --sanitize)
    build=build-sanitize
    flags=(-DOXYGROVE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
    ;;
  --clang)
    build=build-clang
    flags=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    ;;
  *)
    echo "usage: tools/run-tests.sh [--sanitize | --clang]" >&2
    exit 2
    ;;
esac
if command -v ccache >/dev/null; then flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

cmake -S . -B "$build" -G Ninja "${flags[@]}"
cmake --build "$build" -j "$jobs"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Any sanitizer finding stops the test that hit it, and so fails the run.
# Leak checks stay off: SDL's drivers load and unload system libraries whose allocations the
# leak checker reports without a name to suppress them by. Memory errors and undefined
# behaviour are still fatal.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs"
