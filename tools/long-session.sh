#!/usr/bin/env bash
# Plays one long session headless and checks that memory stays flat once warm: the largest board a
# player can reach (level 3000: every floor the level opens unlocked, every slot planted with a
# grown tree) for MINUTES minutes of the game's clock (default 60). Every minute the three timed
# boosters are made ready by the reload video and fired, and the script checks that they really
# fired: each is active and recharging with its sound loop playing, gold rain's auto-tap runs, and
# the statistics count three firings more than the minute before (a failed check ends the run, and
# the session fails).
#
# Each minute runs ACTIVE seconds of frames after the firings (default 4, most of gold rain's active
# period) and moves the clock over the rest with advance-clock, so the hour fits in minutes under the
# sanitizers; the active periods then end with the clock, as they do for a player who leaves, and
# the next minute checks that they did. The resident size is sampled every minute; after the first
# WARM minutes (default 1) it may grow by at most GROWTH_MB (default 48). Prints every sample. Usage:
#   tools/long-session.sh [MINUTES] [BUILD_DIR]     (BUILD_DIR default build-sanitize, else build)
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-60}"
build="${2:-build-sanitize}"
[ -x "$build/oxygrove" ] || build=build
growth_mb="${GROWTH_MB:-48}"
warm_minutes="${WARM:-1}"
active="${ACTIVE:-4}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Seconds of frames in a minute: the reload, the three firings and the active stretch.
framed=$(awk -v a="$active" 'BEGIN { print a + 0.9 }')
jump=$(awk -v f="$framed" 'BEGIN { print 60 - f }')
{
  echo "dev finish-tutorial"
  echo "wait 2.5"
  echo "dev coins 1e15"
  echo "dev level 3000"
  echo "dev board max"
  echo "wait 1"
  echo "expect board.floors.length > 150"
  echo "expect board.floors[150].slots[3].tree != null"
  for ((minute = 1; minute <= minutes; ++minute)); do
    echo "# minute $minute"
    echo "dev ads reward"
    echo "tap boosterBar/watchVideoButton"
    echo "wait 0.3"
    # Ready, and the last minute's periods ended with the clock: gold rain's auto-tap stopped.
    for booster in 0 1 2; do
      echo "expect boosters[$booster].recharging == false"
      echo "expect boosters[$booster].active == false"
    done
    echo "expect boardView.autoTap == false"
    for booster in GoldRain GhostFarmer CriticalBoost; do echo "tap $booster/thisButton"; echo "wait 0.2"; done
    for booster in 0 1 2; do
      echo "expect boosters[$booster].active == true"
      echo "expect boosters[$booster].recharging == true"
    done
    echo "expect boardView.autoTap == true"
    echo "expect statistics.boostersFired == $((3 * minute))"
    echo "wait $active"
    # Each booster's loop plays, also in the minutes that fire while the last minute's loops fade out.
    for loop in rainBoosterAudioSource ghostFarmerBoosterAudioSource criticalBoosterAudioSource; do
      echo "expect music.boosterLoops contains $loop"
    done
    echo "dump $work/minute-$minute.json"
    echo "advance-clock $jump"
  done
  echo "quit"
} > "$work/session.script"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# A small quarantine, whatever else the caller set: freed memory the sanitizer holds back would
# read as growth (the last value of an option wins).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}:quarantine_size_mb=8"
"$build/oxygrove" --headless --data-dir "$work/data" --script "$work/session.script" > "$work/log.txt" 2>&1 &
game=$!

# The game's resident size in KiB, or the last one read once the game has gone (it quits right
# after its last dump).
rss=0
sample() {
  local now
  now=$(awk '/^VmRSS/ {print $2}' "/proc/$game/status" 2>/dev/null || true)
  if [ -n "$now" ]; then rss=$now; fi
}

warm=""
highest=0
started=$SECONDS
for ((minute = 1; minute <= minutes; ++minute)); do
  while [ ! -s "$work/minute-$minute.json" ]; do
    if ! kill -0 "$game" 2>/dev/null; then
      [ -s "$work/minute-$minute.json" ] && break
      tail -n 20 "$work/log.txt"
      echo "long session: the game ended before minute $minute" >&2
      exit 1
    fi
    sample
    sleep 0.2
  done
  sample
  echo "minute $minute: resident $((rss / 1024)) MB ($((SECONDS - started)) s)"
  # The dumps of a large board are large: only the newest is kept.
  rm -f "$work/minute-$((minute - 1)).json"
  if (( minute == warm_minutes )); then warm=$rss; fi
  if [ -n "$warm" ] && (( rss > highest )); then highest=$rss; fi
done
wait "$game" || { tail -n 20 "$work/log.txt"; echo "long session: the game failed" >&2; exit 1; }
if [ -n "$warm" ]; then
  grown=$(( (highest - warm) / 1024 ))
  echo "long session: $minutes minutes of play with boosters firing every minute, grew ${grown} MB after" \
    "warming up (at most ${growth_mb}), $((SECONDS - started)) s"
  (( grown <= growth_mb )) || exit 1
fi
