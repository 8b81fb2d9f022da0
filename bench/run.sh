#!/usr/bin/env bash
# Times the engine's headless full clean against the minimal reference walk on one
# synthetic stick, in one go, and the full clean through the real windows against the
# headless one. Not part of the tests.
#   bench/run.sh [ENTRIES [PROGRAM_MIB]]    default 100000 entries, 1024 MiB of programs
# A 10,000-entry stick is measured first for the memory comparison.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
entries="${1:-100000}"
program_mib="${2:-1024}"

source bench/bench-env.sh
vadrel_bench_setup vadrel_bench vadrel_window_bench
bench="$top/build/x86_64/bench/vadrel_bench.exe"
window_bench="$top/build/x86_64/bench/vadrel_window_bench.exe"
run() { wine "$bench" "$@" 2>/dev/null | tr -d '\r'; }
# Back to the generated, infected state: worms home, flags as generated, no quarantine.
reset() {
  run reset K: "$1"
  rm -rf "$stick/Cuarentena"
}
seconds() { sed -n 's/^SECONDS //p'; }

measure() {
  local n="$1" mib="$2" manifest="$top/build/bench-worms-$1.txt"
  echo "== stick of $n entries, $mib MiB of programs"
  find "$stick" -mindepth 1 -delete
  run generate K: "$n" "$mib" "Z:${manifest//\//\\}"
  reset "Z:${manifest//\//\\}"
  local out_engine out_reference engine reference
  out_engine="$(run engine K:)"
  echo "$out_engine" | grep -v SECONDS
  reset "Z:${manifest//\//\\}"
  local list="$top/build/bench-programs.txt"
  out_reference="$(run reference K: "Z:${list//\//\\}")"
  echo "$out_reference" | grep -v SECONDS
  reset "Z:${manifest//\//\\}"
  engine="$(echo "$out_engine" | seconds)"
  reference="$(echo "$out_reference" | seconds)"
  # The same program files hashed natively: the floor of the digest part alone.
  local start end
  start="$(date +%s.%N)"
  tr -d '\r' <"$list" | sed 's/^\\\\?\\K://; s/\\/\//g' | sed "s|^|$stick|" | tr '\n' '\0' |
    xargs -0 md5sum >/dev/null
  end="$(date +%s.%N)"
  echo "native md5sum of the same programs: $(echo "$end - $start" | bc) s"
  echo "ratio engine/reference: $(echo "scale=3; $engine / $reference" | bc)"
  local out_window window
  out_window="$(wine "$window_bench" K: 2>/dev/null | tr -d '\r')"
  echo "$out_window" | grep -v SECONDS
  reset "Z:${manifest//\//\\}"
  window="$(echo "$out_window" | seconds)"
  echo "ratio window/engine: $(echo "scale=3; $window / $engine" | bc)"
}

measure 10000 $((program_mib / 10))
measure "$entries" "$program_mib"
echo "== pumping while one 2 GiB program is digested"
run pumpgap 'K:\huge.exe' 2048
