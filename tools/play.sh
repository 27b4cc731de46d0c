#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game
# (see build/oxygrove --help). JOBS sets how many compilers run at once (default: every CPU).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build -j "${JOBS:-$(nproc)}" --target oxygrove
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  cat <<'HINT'
No display found, so the game cannot open its window. Run it headless instead: it plays an
automation script on simulated time and writes screenshots and a state dump, for example

  tools/play.sh --headless --script docs/examples/tour.script

(the same as build/oxygrove --headless --script docs/examples/tour.script, run from the project
folder). Its screenshots and state dump land in tour/; docs/automation.md describes the script
commands.
HINT
  exit 1
fi
exec build/oxygrove "$@"
