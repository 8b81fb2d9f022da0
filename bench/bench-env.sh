# Shared by the benchmark scripts: the build, and one Wine prefix with a fixed drive K:
# whose folder is $stick. Source it from the project's root after setting `top`; then
# call vadrel_bench_setup TARGET... (the bench targets to build).
vadrel_bench_setup() {
  bash scripts/deps.sh
  source scripts/build.sh
  vadrel_configure build/x86_64 x86_64
  cmake --build build/x86_64 --target "$@" >/dev/null

  source scripts/wine-env.sh
  trap vadrel_stop EXIT
  [ -n "${DISPLAY:-}" ] || vadrel_start_virtual_display
  vadrel_prepare_prefix "$top/build/wine-bench"
  local drives="$top/build/bench-drives.txt"
  echo "k hd -" >"$drives"
  vadrel_map_drives "$drives" "$top/build/bench-drive"
  wineserver -p
  stick="$top/build/bench-drive/k"
}
