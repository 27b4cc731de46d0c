#!/usr/bin/env bash
# Plays the game's kill harness for N rounds (default 100): the real game on a script of play
# (purchases, level-ups and their bonuses, the autosave, a trip to the background), killed with
# SIGKILL at random moments, restarted, its store checked. Prints the rounds and their time, how
# many were killed mid-play, and how many lost a purchase, left one unpaid, lost a bonus or paid it
# twice, or left a damaged store (0 of each is the only pass).
# Usage: tools/kill-test.sh [N]   JOBS=K rounds at once (default: half the cores), SEED=S repeats a run.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-100}"
jobs="${JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}"

cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target oxygrove oxygrove_tests -j "$jobs"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export OXYGROVE_KILL_ROUNDS="$rounds" OXYGROVE_KILL_JOBS="$jobs"
if [ -n "${SEED:-}" ]; then export OXYGROVE_KILL_SEED="$SEED"; fi
build/tests/oxygrove_tests --gtest_filter='KillHarnessTest.*' --gtest_brief=1
