#!/usr/bin/env bash
# Builds USB Vadrel and runs it under Wine on a generated sample infected stick (E:).
# With a display it opens the main window there; without one (a server, CI) it runs on
# a virtual display, saves a screenshot of the main window, prints its path and exits.
#   scripts/run.sh [--screenshot]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

bash scripts/deps.sh
source scripts/build.sh
source scripts/wine-env.sh
vadrel_build USBVadrel make_sample_stick
trap vadrel_stop EXIT
screenshot=0
if [ -z "${DISPLAY:-}" ] || [ "${1:-}" = "--screenshot" ]; then
  screenshot=1
  vadrel_start_virtual_display
fi
vadrel_prepare_prefix "$top/build/wine-run"

# A fresh copy of the sample stick every run, so every run has something to clean.
stick="$top/build/sample-stick"
vadrel_make_sample_stick "$stick"
echo "Sample infected stick: E: (folder $stick/e)"

if [ "$screenshot" = 0 ]; then
  wine build/x86_64/app/USBVadrel.exe
  exit 0
fi

wine build/x86_64/app/USBVadrel.exe </dev/null >/dev/null 2>&1 &
window=""
for _ in $(seq 1 60); do
  window="$(xdotool search --name '^USB Vadrel v8.2$' 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  sleep 0.5
done
if [ -z "$window" ]; then
  echo "The main window did not appear." >&2
  exit 1
fi
sleep 2  # the first paint and the start sound
mkdir -p "$top/build/screenshots"
shot="$top/build/screenshots/main-window.png"
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
echo "Screenshot of the main window: $shot"
