#!/usr/bin/env bash
# Fails when an executable imports a function that Windows XP SP3 lacks (the list in
# scripts/not-on-xp.txt): such a program would not even start there.
#   scripts/check-xp-imports.sh EXE...
set -euo pipefail
export LC_ALL=C  # one collation for sort and comm
here="$(cd "$(dirname "$0")" && pwd)"
objdump="${VADREL_OBJDUMP:-x86_64-w64-mingw32-objdump}"  # reads both pei-x86-64 and pei-i386

# Prints every imported function of an executable as dllname.dll!Function (DLL lower-case).
imports_of() {
  "$objdump" -p "$1" | awk '
    /^The Import Tables/ { inside = 1; next }
    inside && /^(The |There |PE File)/ { inside = 0 }
    inside && /^\tDLL Name: / { dll = tolower($3); next }
    inside && dll != "" && /^\t[0-9a-f]+\t +[0-9]+ +[^ ]+/ { print dll "!" $3 }
  ' | sort -u
}

missing_on_xp="$(grep -v '^#' "$here/not-on-xp.txt" | sort -u)"
status=0
for exe in "$@"; do
  if [ ! -f "$exe" ]; then
    echo "XP import check: $exe does not exist." >&2
    status=1
    continue
  fi
  if ! imports="$(imports_of "$exe")"; then
    echo "XP import check: could not read the imports of $exe." >&2
    status=1
    continue
  fi
  # Every Windows program imports from kernel32: none found means the listing was not read.
  if ! grep -q '^kernel32\.dll!' <<<"$imports"; then
    echo "XP import check: could not read the imports of $exe." >&2
    status=1
    continue
  fi
  offending="$(comm -12 <(echo "$imports") <(echo "$missing_on_xp"))"
  if [ -n "$offending" ]; then
    echo "XP import check: $exe imports functions that Windows XP lacks:" >&2
    sed 's/^/  /' <<<"$offending" >&2
    status=1
  else
    echo "XP import check: $exe imports $(wc -l <<<"$imports") functions, all present on Windows XP."
  fi
done
exit "$status"
