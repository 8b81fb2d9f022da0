#!/usr/bin/env bash
# Builds the release into dist/: both executables in Release from clean build folders,
# their SHA256SUMS and the Spanish guide LEEME.txt. Nothing in the executables depends on
# when or where they were built, so two runs on the same commit give the same bytes.
#   scripts/release.sh
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

bash scripts/deps.sh
source scripts/build.sh

version="$(sed -n 's/^project(USBVadrel VERSION \([0-9]*\)\.\([0-9]*\)\..*/\1.\2/p' CMakeLists.txt)"
if [ -z "$version" ]; then
  echo "Could not read the version from CMakeLists.txt." >&2
  exit 1
fi
# Anything that would stamp a date takes the commit's instead of the clock's.
SOURCE_DATE_EPOCH="$(git -C "$top" log -1 --format=%ct 2>/dev/null || echo 0)"
export SOURCE_DATE_EPOCH

dist="$top/dist"
rm -rf "$dist"
mkdir -p "$dist"
declare -A flavour=([x86_64]=win64 [i686]=win32)
for arch in x86_64 i686; do
  dir="build/release-$arch"
  rm -rf "$dir"
  # Stripped: the symbol table helps no user and only makes the download bigger.
  vadrel_configure "$dir" "$arch" -DVADREL_BUILD_TESTS=OFF -DCMAKE_EXE_LINKER_FLAGS=-s
  cmake --build "$dir" -j "$(nproc)" --target USBVadrel
  exe="$dist/USBVadrel-$version-${flavour[$arch]}.exe"
  cp "$dir/app/USBVadrel.exe" "$exe"

  # The version record must still say what the project says (compared without spaces).
  record="$(x86_64-w64-mingw32-windres -J coff -O rc -i "$exe" | tr -d '\r' |
    grep -E '^ *(FILEVERSION|PRODUCTVERSION) |VALUE "(FileVersion|ProductVersion)"' || true)"
  numbers="${version/./,},0,0"
  got="$(tr -d ' ' <<<"$record" | sort)"
  want="$(printf '%s\n' "FILEVERSION$numbers" "PRODUCTVERSION$numbers" \
    "VALUE\"FileVersion\",\"$version.0.0\"" "VALUE\"ProductVersion\",\"$version.0.0\"" | sort)"
  if [ "$got" != "$want" ]; then
    echo "The version record of $exe is not $version.0.0:" >&2
    echo "$record" >&2
    exit 1
  fi
done

bash scripts/check-xp-imports.sh "$dist"/USBVadrel-*.exe
cp docs/LEEME.txt "$dist/LEEME.txt"
python3 tests/release/check_leeme.py "$dist/LEEME.txt" app/quick_commands.cpp
(cd "$dist" && sha256sum "USBVadrel-$version-win64.exe" "USBVadrel-$version-win32.exe" >SHA256SUMS)

echo "Release $version in $dist:"
ls -l "$dist"
cat "$dist/SHA256SUMS"
