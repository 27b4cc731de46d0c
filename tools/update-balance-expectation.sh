#!/bin/sh
# Writes the balance lab's summary of the fixed run again into the committed expectation, after a
# change of the formulas or the shipped configuration that is meant to move the curve.
# Usage: tools/update-balance-expectation.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
expectation=$root/tests/balance/greedy-seed1.summary.txt
arguments=$(head -n 1 "$expectation" | sed 's/^# oxygrove_sim //')
cmake --build "$build" --target oxygrove_sim
out=$(mktemp -d)
# shellcheck disable=SC2086
"$build/oxygrove_sim" $arguments --out "$out" > /dev/null
{ echo "# oxygrove_sim $arguments"; cat "$out/summary.txt"; } > "$expectation.new"
mv "$expectation.new" "$expectation"
rm -rf "$out"
echo "updated $expectation; review the change with: git diff $expectation"
