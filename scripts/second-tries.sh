#!/usr/bin/env bash
# Names every test of a ctest run that failed first and then passed on a later try.
#   scripts/second-tries.sh LastTest.log
set -euo pipefail
log="$1"
if [ ! -f "$log" ]; then
  echo "No test log at $log: cannot tell which tests needed a second try." >&2
  exit 1
fi
# The log holds one record per try: "N/M Test: NAME", later "Test Passed." or "Test Failed.".
flaky="$(awk '
  /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); name = $0; next }
  /^Test Failed\./ && name != "" { if (!(name in passed)) failed[name] = 1; name = ""; next }
  /^Test Passed\./ && name != "" { passed[name] = 1; if (name in failed) print name; name = ""; next }
' "$log" | tr -d '\r')"
if [ -n "$flaky" ]; then
  echo
  echo "These tests passed only on their second try (flaky; look into them):"
  sed 's/^/  /' <<<"$flaky"
fi
