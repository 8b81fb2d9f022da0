#!/usr/bin/env bash
# Sourced by the other scripts: a Wine prefix of the build's own, a display for it,
# and folders mapped as drive letters. Nothing here touches the user's own ~/.wine.

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
VADREL_PIDS=()

# Starts a virtual X display (with a window manager, for focus) and exports DISPLAY.
# Xvfb picks a free display number itself, so runs side by side never share one; a display
# or window manager that does not come up stops the script with the reason.
vadrel_start_virtual_display() {
  VADREL_DISPLAY_LOGS="$(mktemp -d)"
  local logs="$VADREL_DISPLAY_LOGS" number=""
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$logs/number" >"$logs/xvfb" 2>&1 &
  local xvfb=$!
  VADREL_PIDS+=("$xvfb")
  for _ in $(seq 1 200); do
    number="$(head -n 1 "$logs/number")"
    [ -n "$number" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$number" ] || ! DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
    echo "The virtual display (Xvfb) did not start. Its output:" >&2
    sed 's/^/  /' "$logs/xvfb" >&2
    return 1
  fi
  export DISPLAY=":$number"

  openbox >"$logs/openbox" 2>&1 &
  local openbox=$!
  VADREL_PIDS+=("$openbox")
  # The window manager is in charge once it has announced itself on the root window;
  # a window mapped before that would get no focus.
  for _ in $(seq 1 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$openbox" 2>/dev/null || break
    sleep 0.05
  done
  echo "The window manager (openbox) did not start on the virtual display $DISPLAY. Its output:" >&2
  sed 's/^/  /' "$logs/openbox" >&2
  return 1
}

vadrel_stop() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1 || true
  for pid in "${VADREL_PIDS[@]}"; do kill "$pid" >/dev/null 2>&1 || true; done
  VADREL_PIDS=()
  [ -n "${VADREL_DISPLAY_LOGS:-}" ] && rm -rf "$VADREL_DISPLAY_LOGS"
  VADREL_DISPLAY_LOGS=""
}

# vadrel_prepare_prefix DIR: creates the prefix once, with the font replacements that
# make GDI+ draw text, and without Wine's crash dialog (a crash must fail a test, not hang it).
# The prefix counts as ready only through a marker written after its last step: a set-up
# that was cut short is thrown away and made again, never used half-done.
vadrel_prepare_prefix() {
  export WINEPREFIX="$1"
  local ready="$WINEPREFIX/.vadrel-prefix-ready"
  [ -f "$ready" ] && return 0
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  local log="$WINEPREFIX/vadrel-setup.log"
  if ! wineboot -i >"$log" 2>&1 || ! wineserver -w; then
    echo "Could not create the Wine prefix $WINEPREFIX. wineboot said:" >&2
    sed 's/^/  /' "$log" >&2
    return 1
  fi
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
  wine regedit /S "$reg" >>"$log" 2>&1 || true
  wineserver -w
  # regedit's exit status says little; the saved registry says whether the settings took.
  if ! grep -q '"Calibri"="Carlito"' "$WINEPREFIX/user.reg" ||
    ! grep -q '"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg"; then
    echo "Could not write the font and crash-dialog settings into the Wine prefix $WINEPREFIX." >&2
    return 1
  fi
  touch "$ready"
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
