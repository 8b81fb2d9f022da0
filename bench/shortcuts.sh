#!/usr/bin/env bash
# What reading the root shortcuts costs: on one synthetic stick with SHORTCUTS root
# shortcuts, times finding every shortcut's payloads (read only) against the minimal
# reference walk and against the engine's headless full clean, in one go. Not part of the tests.
#   bench/shortcuts.sh [SHORTCUTS [ENTRIES [PROGRAM_MIB]]]   default 1000, 10000, 100
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
shortcuts="${1:-1000}"
entries="${2:-10000}"
program_mib="${3:-100}"

source bench/bench-env.sh
vadrel_bench_setup vadrel_bench vadrel_shortcut_bench
bench="$top/build/x86_64/bench/vadrel_bench.exe"
shortcut_bench="$top/build/x86_64/bench/vadrel_shortcut_bench.exe"
manifest="$top/build/bench-worms-shortcuts.txt"
list="$top/build/bench-programs.txt"
run() { wine "$@" 2>/dev/null | tr -d '\r'; }
seconds() { sed -n 's/^SECONDS //p'; }

echo "== stick of $entries entries, $program_mib MiB of programs, $shortcuts root shortcuts"
find "$stick" -mindepth 1 -delete
run "$shortcut_bench" generate K: "$entries" "$program_mib" "Z:${manifest//\//\\}" "$shortcuts"
out_shortcuts="$(run "$shortcut_bench" shortcuts K:)"
echo "$out_shortcuts" | grep -v SECONDS
out_reference="$(run "$bench" reference K: "Z:${list//\//\\}")"
echo "$out_reference" | grep -v SECONDS
run "$bench" reset K: "Z:${manifest//\//\\}" >/dev/null
out_engine="$(run "$bench" engine K:)"
echo "$out_engine" | grep -v SECONDS
reading="$(echo "$out_shortcuts" | seconds)"
reference="$(echo "$out_reference" | seconds)"
engine="$(echo "$out_engine" | seconds)"
echo "ratio shortcut reading/reference: $(echo "scale=3; $reading / $reference" | bc)"
echo "ratio shortcut reading/full clean: $(echo "scale=3; $reading / $engine" | bc)"
