#!/usr/bin/env bash
# Sourced by the other scripts: a Wine prefix of the build's own, a display for it,
# and folders mapped as drive letters. Nothing here touches the user's own ~/.wine.

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
VADREL_PIDS=()

# Starts a virtual X display (with a window manager, for focus) and exports DISPLAY.
vadrel_start_virtual_display() {
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  VADREL_PIDS+=($!)
  export DISPLAY=":$n"
  for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  openbox >/dev/null 2>&1 &
  VADREL_PIDS+=($!)
  sleep 0.5
}

vadrel_stop() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1 || true
  for pid in "${VADREL_PIDS[@]}"; do kill "$pid" >/dev/null 2>&1 || true; done
  VADREL_PIDS=()
}

# vadrel_prepare_prefix DIR: creates the prefix once, with the font replacements that
# make GDI+ draw text, and without Wine's crash dialog (a crash must fail a test, not hang it).
vadrel_prepare_prefix() {
  export WINEPREFIX="$1"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
    local reg="$WINEPREFIX/vadrel-settings.reg"
    cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Arial Narrow"="Liberation Sans Narrow"
"Calibri"="Carlito"
"Lucida Console"="Liberation Mono"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
    wine regedit /S "$reg" >/dev/null 2>&1
    wineserver -w
  fi
}

# vadrel_map_drives FILE ROOT: maps each line "letter type label" of FILE (type floppy =
# removable, hd = fixed; label "-" for none) to the folder ROOT/letter, then restarts the
# wineserver, which reads drive types only when it starts.
vadrel_map_drives() {
  local table="$1" root="$2" reg="$WINEPREFIX/vadrel-drives.reg"
  printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Drives]\n' >"$reg"
  while read -r letter type label; do
    case "$letter" in ''|'#'*) continue ;; esac
    local dir="$root/$letter"
    mkdir -p "$dir"
    ln -sfn "$dir" "$WINEPREFIX/dosdevices/$letter:"
    if [ "$label" != "-" ]; then printf '%s' "$label" >"$dir/.windows-label"; else rm -f "$dir/.windows-label"; fi
    printf '"%s:"="%s"\n' "$letter" "$type" >>"$reg"
  done <"$table"
  wine regedit /S "$reg" >/dev/null 2>&1
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
}

# vadrel_build TARGET...: configures build/x86_64 (from the project's top folder) and
# builds the named targets.
vadrel_build() {
  cmake -S . -B build/x86_64 -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
  cmake --build build/x86_64 -j "$(nproc)" --target "$@"
}

# vadrel_make_sample_stick DIR: a fresh sample infected stick in DIR/e, mapped in the
# current prefix as the removable drive E: labelled MUESTRA.
vadrel_make_sample_stick() {
  local dir="$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  printf 'e floppy MUESTRA\n' >"$dir.drives"
  vadrel_map_drives "$dir.drives" "$dir"
  wine build/x86_64/tools/sample_stick/make_sample_stick.exe E: </dev/null
}
