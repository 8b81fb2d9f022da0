#!/usr/bin/env bash
# Takes the screenshots under docs/ on a virtual display: the main window, the progress
# window in the middle of a scan, the final message, the open menu, the busy window and
# each tab of the About window. Drives the program with X-level clicks and keys.
#   scripts/screenshots.sh
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

bash scripts/deps.sh
source scripts/build.sh
source scripts/wine-env.sh
vadrel_build USBVadrel make_sample_stick
trap vadrel_stop EXIT
vadrel_start_virtual_display
vadrel_prepare_prefix "$top/build/wine-shots"
stick="$top/build/shots-stick"
vadrel_make_sample_stick "$stick"

# Enough work for the windows to be seen working: big sparse programs to digest and
# thousands of hidden files to make visible again.
hide() { python3 -c 'import os,sys; [os.setxattr(p, "user.DOSATTRIB", b"0x22") for p in sys.argv[1:]]' "$@"; }
mkdir -p "$stick/e/Videos"
for i in 1 2 3 4; do truncate -s 1200M "$stick/e/Videos/grabacion$i.exe"; done
for d in $(seq 1 40); do
  mkdir -p "$stick/e/Respaldo/carpeta$d"
  (cd "$stick/e/Respaldo/carpeta$d" && for f in $(seq 1 100); do : >"archivo$f.txt"; done)
done
hide "$stick"/e/Respaldo/carpeta*/archivo*.txt

shots="$top/docs"
mkdir -p "$shots"
find_window() {  # caption regex [seconds]
  local w=""
  for _ in $(seq 1 $((${2:-20} * 4))); do
    w="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
    [ -n "$w" ] && break
    sleep 0.25
  done
  echo "$w"
}
shoot() {  # window file
  import -window "$1" "$2"
  echo "saved $2"
}
click_in() {  # window x y (client coordinates)
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.5
}

wine build/x86_64/app/USBVadrel.exe </dev/null >/dev/null 2>&1 &
main="$(find_window '^USB Vadrel v8.2$')"
sleep 1.5
shoot "$main" "$shots/main-window.png"

click_in "$main" 60 60        # the sample stick
click_in "$main" 90 195       # the clean button
sleep 2.5
progress="$(xdotool search --onlyvisible --class 'usbvadrel.exe' 2>/dev/null | while read -r w; do
  [ "$(xdotool getwindowname "$w")" = "" ] && echo "$w"; done | head -n 1)"
shoot "$progress" "$shots/progress-window.png"
box="$(find_window '^USB Vadrel$' 180)"
sleep 0.5
shoot "$box" "$shots/final-message.png"
xdotool key Return
sleep 1

click_in "$main" 60 60
click_in "$main" 170 195      # the drop-down button
sleep 0.7
eval "$(xdotool getwindowgeometry --shell "$main")"
import -window root -crop "420x300+$((X - 10))+$((Y - 10))" +repage "$shots/quick-menu.png"
echo "saved $shots/quick-menu.png"
# Re-hide the backup files, then "make all visible" keeps the busy window up a while.
hide "$stick"/e/Respaldo/carpeta*/archivo*.txt
xdotool key Down Down Down Return
busy="$(find_window '^Trabajando...$')"
sleep 0.3
shoot "$busy" "$shots/busy-window.png"
box="$(find_window '^USB Vadrel$' 180)"
xdotool key Return
sleep 1

click_in "$main" 226 18       # help picture
about="$(find_window '^Acerca de ...$')"
sleep 1
shoot "$about" "$shots/about-acerca-de.png"
click_in "$about" 40 18       # the first tab, to give the tabs the keyboard
for page in ayuda gracias donacion; do
  xdotool key Right
  sleep 0.7
  shoot "$about" "$shots/about-$page.png"
done

# The restore window, over a fresh sample stick whose quarantine holds a record: the
# worm's items set aside as a clean leaves them, and two lines a worm could have written
# in, which show greyed. The program is started again on the new stick.
wineserver -k >/dev/null 2>&1 || true
vadrel_make_sample_stick "$stick"
e="$stick/e"
run="Cuarentena/Bichos 16-12-2026__02_30_00"
mkdir -p "$e/$run"
mv "$e/Documentos.lnk" "$e/Fotos.lnk" "$e/Música.lnk" "$e/autorun.inf" "$e/RECYCLER" \
  "$e/sytvsm.vbs" "$e/$run/"
mv "$e/Fotos/2014/Vacaciones/setup.exe" "$e/$run/setup.exe.GUSANO"
cp "$e/$run/sytvsm.vbs" "$e/$run/bait.exe"
python3 - "$e/$run/Registro.txt" <<'PY'
import sys
lines = [
    "USB Vadrel 8.5 - cuarentena del 16-12-2026 02:30:00 - unidad E: (MUESTRA)",
    "Acción\tNombre en cuarentena\tUbicación original\tMotivo\tTamaño\tMD5",
    "movido\tDocumentos.lnk\t\\Documentos.lnk\tacceso directo en la raíz\t1086\t",
    "movido\tFotos.lnk\t\\Fotos.lnk\tacceso directo en la raíz\t1070\t",
    "movido\tMúsica.lnk\t\\Música.lnk\tacceso directo en la raíz\t1076\t",
    "movido\tautorun.inf\t\\autorun.inf\tarchivo de infección en la raíz\t79\t",
    "movido\tRECYCLER\t\\RECYCLER\tRECYCLER\t0\t",
    "movido\tsytvsm.vbs\t\\sytvsm.vbs\tscript en la raíz\t107\t",
    "movido\tsetup.exe.GUSANO\t\\Fotos\\2014\\Vacaciones\\setup.exe\tgusano conocido (tamaño)\t3584\t",
    "movido\tbait.exe\t..\\..\\Windows\\win.ini\tgusano conocido (tamaño)\t107\t",
    "movido\tcopia.exe\t\\Programas\\copia.exe\ttroyano conocido (tamaño o MD5)\t4096\t",
]
open(sys.argv[1], "wb").write(b"\xef\xbb\xbf" + "".join(l + "\r\n" for l in lines).encode("utf-8"))
PY
wine build/x86_64/app/USBVadrel.exe </dev/null >/dev/null 2>&1 &
main="$(find_window '^USB Vadrel v8.2$')"
sleep 1.5
click_in "$main" 60 60        # the sample stick
click_in "$main" 170 195      # the drop-down button
sleep 0.7
xdotool key Down Down Down Down Down Return
restore="$(find_window '^Restaurar desde Cuarentena$')"
sleep 1
click_in "$restore" 17 116    # tick the worm the size rule took, as a user would
shoot "$restore" "$shots/restore-window.png"
