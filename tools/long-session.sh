#!/usr/bin/env bash
# Plays one long session headless: a planted board whose boosters fire whenever they are charged,
# for MINUTES simulated minutes (default 60), and checks that memory stays flat once warm: the
# resident size sampled every simulated minute after the first (WARM minutes, default 1) may grow
# by at most GROWTH_MB (default 48). Prints every sample. Usage:
#   tools/long-session.sh [MINUTES] [BUILD_DIR]     (BUILD_DIR default build-sanitize, else build)
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-60}"
build="${2:-build-sanitize}"
[ -x "$build/oxygrove" ] || build=build
growth_mb="${GROWTH_MB:-48}"
warm_minutes="${WARM:-1}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

{
  echo "dev finish-tutorial"
  echo "wait 2.5"
  echo "dev coins 1e15"
  echo "dev instant-growth on"
  echo "dev level 100"
  echo "wait 1"
  # Three kinds of tree on the ground floor.
  for slot in 0 1 2; do
    echo "tap treeTabButton"; echo "wait 0.7"
    echo "tap TreeRow$slot/unlockButton"; echo "wait 0.6"
    echo "tap 0/slot$slot/plantButton"; echo "wait 1.5"
  done
  for ((minute = 1; minute <= minutes; ++minute)); do
    for booster in GoldRain GhostFarmer CriticalBoost; do echo "tap $booster/thisButton"; echo "wait 0.2"; done
    echo "wait 59.4"
    echo "dump $work/minute-$minute.json"
  done
  echo "quit"
} > "$work/session.script"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# A small quarantine: freed memory the sanitizer holds back would read as growth.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=8:detect_leaks=0}"
"$build/oxygrove" --headless --data-dir "$work/data" --script "$work/session.script" > "$work/log.txt" 2>&1 &
game=$!

warm=""
highest=0
for ((minute = 1; minute <= minutes; ++minute)); do
  while [ ! -s "$work/minute-$minute.json" ]; do
    if ! kill -0 "$game" 2>/dev/null; then
      tail -n 20 "$work/log.txt"
      echo "long session: the game ended before minute $minute" >&2
      exit 1
    fi
    sleep 0.2
  done
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$game/status")
  echo "minute $minute: resident $((rss / 1024)) MB"
  if (( minute == warm_minutes )); then warm=$rss; fi
  if [ -n "$warm" ] && (( rss > highest )); then highest=$rss; fi
done
wait "$game" || { tail -n 20 "$work/log.txt"; echo "long session: the game failed" >&2; exit 1; }
if [ -n "$warm" ]; then
  grown=$(( (highest - warm) / 1024 ))
  echo "long session: $minutes simulated minutes, grew ${grown} MB after warming up (at most ${growth_mb})"
  (( grown <= growth_mb )) || exit 1
fi
