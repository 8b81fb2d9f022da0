#!/usr/bin/env bash
# Installs with apt-get whatever the build, Wine and the tests need and is missing.
set -euo pipefail

packages=(
  cmake ninja-build bc python3
  # The win32 threading model: the posix one's runtime imports GetTickCount64, which
  # Windows XP lacks, and the program needs no C++ threads.
  g++-mingw-w64-x86-64-win32 g++-mingw-w64-i686-win32 binutils-mingw-w64-x86-64
  googletest
  wine wine64
  xvfb openbox xdotool x11-utils imagemagick
  fonts-liberation fonts-liberation2 fonts-crosextra-carlito fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi
