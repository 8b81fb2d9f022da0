#!/usr/bin/env bash
# Builds everything and runs every test under Wine on a virtual display.
#   scripts/test.sh [extra ctest arguments]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

bash scripts/deps.sh
source scripts/build.sh

jobs="$(nproc)"
vadrel_configure build/x86_64 x86_64 -DVADREL_BUILD_TESTS=ON
cmake --build build/x86_64 -j "$jobs"

# The 32-bit build is only compiled: it proves nothing assumes 64-bit pointers.
vadrel_configure build/i686 i686 -DVADREL_BUILD_TESTS=OFF
cmake --build build/i686 -j "$jobs" --target USBVadrel

# Both builds must start on Windows XP: no import that it lacks.
bash scripts/check-xp-imports.sh build/x86_64/app/USBVadrel.exe build/i686/app/USBVadrel.exe

source scripts/wine-env.sh
# No sound device on a test machine: keep the audio drivers quiet.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv,winepulse.drv=d"
trap vadrel_stop EXIT
vadrel_start_virtual_display
vadrel_prepare_prefix "$top/build/wine-test"
rm -rf "$top/build/test-drives"
vadrel_map_drives scripts/test-drives.txt "$top/build/test-drives"
wineserver -p  # stays up between the many short test processes
# Start Wine's own services now, detached from any pipe: a service started by a test
# would keep ctest's output pipe open and make it wait for its time-out.
wine cmd /c exit >/dev/null 2>&1 </dev/null

export VADREL_BUILD_DIR="$top/build/x86_64"
cd build/x86_64
# A test that fails is run once more before it counts: under Wine a window or process can,
# rarely, fail to come up on a loaded machine. A real fault fails both times. A pass on the
# second try is still named at the end, so that flakiness is seen rather than hidden.
status=0
ctest --output-on-failure -j "$jobs" --repeat until-pass:2 "$@" || status=$?
bash "$top/scripts/second-tries.sh" Testing/Temporary/LastTest.log
exit "$status"
