#!/usr/bin/env bash
# Screenshots of the wizard for Windows (docs/screenshots/windows-*.png): migrmmex.exe of the
# Windows build under Wine, with Qt's windows platform and the Windows style, on Xvfb under the
# openbox window manager, driven by keys with xdotool. The run goes through each of the
# wizard's Windows services: the target program's folder and the documents folder read from
# the registry, the native file dialog, the message boxes' beeps, the memory figures of the
# about box, the shell's "open" (the log of a failed run opens in Wine's Notepad), and the
# flashing window of an application error.
#   scripts/windows/captures.sh [--echelle 1.5] [DOSSIER]
# --echelle sets Windows' display scale (1.5: 150 %); DOSSIER defaults to docs/screenshots.
# Needs the Windows build: scripts/test --windows, or cmake --build build-windows.
set -euo pipefail
cd "$(dirname "$0")/../.."
racine=$PWD
echelle=1
sortie=$racine/docs/screenshots
while [ $# -gt 0 ]; do
  case "$1" in
  --echelle) echelle=$2; shift 2 ;;
  *) sortie=$(realpath -m "$1"); shift ;;
  esac
done
construction=$racine/build-windows
[ -x "$construction/bin/migrmmex.exe" ] || { echo "Pas de $construction/bin/migrmmex.exe : lancer scripts/test --windows" >&2; exit 1; }
mkdir -p "$sortie"
suffixe=""
[ "$echelle" = 1 ] || suffixe="-$(awk -v e="$echelle" 'BEGIN { printf "%d", e * 100 }')"

tmp=$(mktemp -d)
processus=()
export WINEPREFIX=$construction/wine-captures
nettoie() {
  wineserver -k 2>/dev/null || true
  for p in "${processus[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap nettoie EXIT

n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
export DISPLAY=":$n"
Xvfb "$DISPLAY" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
processus+=($!)
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
processus+=($!)
sleep 1

# A prefix of its own, made once (wine-lance makes it without a display), then used with one.
"$racine/cmake/wine-lance" "$WINEPREFIX" cmd /c exit >/dev/null 2>&1 </dev/null
export WINEARCH=win64 WINEDEBUG=-all LC_ALL=C.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
reg() { wine reg "$@" >/dev/null 2>&1 </dev/null; }
dpi=$(awk -v e="$echelle" 'BEGIN { printf "%d", e * 96 }')
reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
reg delete 'HKCU\Software\Kelvra' /f || true
utilisateur=$(basename "$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n1)")
documents=$WINEPREFIX/drive_c/users/$utilisateur/Documents
documents_win="C:\\users\\$utilisateur\\Documents"
mkdir -p "$documents"
# A dossier left by an earlier run would be asked about: each run starts without one.
rm -rf "$documents/Orvane"
# The registry names the documents folder (Wine writes it) and the target program's folder.
reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v Personal /d "$documents_win" /f
reg add 'HKCU\Software\Kelvra\Orvane' /v FolderPath7 /d "$documents_win\\Orvane" /f
wineserver -w

titre_assistant="Assistant de récupération de données Money Manager dans Orvane 10"
attend() {
  local id=""
  for _ in $(seq 900); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  if [ -z "$id" ]; then
    # What the screen showed instead, to see why.
    /usr/bin/import -window root /tmp/captures-ecran-inattendu.png 2>/dev/null || true
    echo "fenêtre « $1 » attendue ; l'écran : /tmp/captures-ecran-inattendu.png" >&2
    exit 1
  fi
  echo "$id"
}
capture() {
  local id
  id=$(attend "$2")
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
  sleep 1
  local infos x y largeur hauteur gauche=0 droite=0 haut=0 bas=0
  infos=$(xwininfo -id "$id")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$infos")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$infos")
  largeur=$(sed -n 's/^ *Width: *//p' <<<"$infos")
  hauteur=$(sed -n 's/^ *Height: *//p' <<<"$infos")
  read -r gauche droite haut bas < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //; s/,//gp') || true
  /usr/bin/import -window root -crop "$((largeur + gauche + droite))x$((hauteur + haut + bas))+$((x - gauche))+$((y - haut))" \
    +repage "$sortie/windows$suffixe-$1.png"
  echo "$sortie/windows$suffixe-$1.png"
}
touches() { sleep 0.4; xdotool key --delay 100 "$@"; }
tape() { sleep 0.4; xdotool type --delay 30 "$1"; }
lance_assistant() {
  wine "$construction/bin/migrmmex.exe" "$@" </dev/null >/dev/null 2>&1 &
  processus+=($!)
  programme=$!
}

# The sources, made by the Windows build's generator: one to migrate, one the run stops on.
wine "$construction/bin/mmexgen.exe" --force --transactions 20000 --seed 2026 "$documents_win\\finances.mmb" >/dev/null 2>&1 </dev/null
wine "$construction/bin/mmexgen.exe" --force --transactions 200 --seed 7 "$documents_win\\ancien.mmb" >/dev/null 2>&1 </dev/null
sqlite3 "$documents/ancien.mmb" "UPDATE CHECKINGACCOUNT_V1 SET TRANSDATE = '26/04/2018'
  WHERE TRANSID = (SELECT MAX(TRANSID) FROM CHECKINGACCOUNT_V1)"

# A whole migration, page by page.
lance_assistant
capture 1-introduction "$titre_assistant"
touches shift+Tab space
capture a-propos "À propos du convertisseur Money Manager EX vers Orvane"
touches Escape Return
attend "$titre_assistant" >/dev/null
# Page 1 opens with the focus in the file field: « Parcourir » by its mnemonic.
touches alt+r
capture dialogue-fichier "Sélection du fichier Money Manager EX à convertir"
touches Escape
attend "$titre_assistant" >/dev/null
# Wine gives the focus back to the wizard a moment after its dialog closes.
sleep 2
xdotool windowactivate --sync "$(attend "$titre_assistant")" >/dev/null 2>&1 || true
touches alt+f ctrl+a
tape "$documents_win\\finances.mmb"
touches Tab
capture 2-fichier-money "$titre_assistant"
touches Return
capture 3-dossier-orvane "$titre_assistant"
touches Return
tape "Martin"
touches Tab
tape "Marie"
capture 4-titulaire "$titre_assistant"
touches Return
capture 5-resume "$titre_assistant"
touches Return
attend "Migration en cours" >/dev/null
sleep 2
capture migration-en-cours "Migration en cours" || true
for _ in $(seq 900); do
  xdotool search --onlyvisible --name "^Migration en cours\$" >/dev/null 2>&1 || break
  sleep 0.2
done
capture boite-question "$titre_assistant"
touches alt+n
wait "$programme" || true

# A run that stops on an error: its log opens in Notepad through the shell's "open".
lance_assistant "$documents_win\\ancien.mmb"
attend "$titre_assistant" >/dev/null
touches Return Return
tape "Martin"
touches Return Return
attend "Migrmmex" >/dev/null
touches Return
capture migration-echouee "Échec de la migration"
touches Return
# The message that ends it names the log, which then opens.
capture fin-echec "$titre_assistant"
touches Return
# The shell's "open": Notepad where the prefix associates .txt files with it; otherwise the
# wizard says that nothing could open the log, and where it lies.
sleep 3
if xdotool search --onlyvisible --name "ancien_log_echec" >/dev/null 2>&1; then
  capture compte-rendu-bloc-notes "(.* - )?ancien_log_echec\.txt( - .*)?"
else
  capture ouverture-impossible "$titre_assistant"
  touches Return
fi
wait "$programme" || true

# The data folder cannot be created: the application error window, which flashes.
reg add 'HKCU\Software\Kelvra\Orvane' /v FolderPath7 /d 'Q:\impossible\Comptes' /f
lance_assistant "$documents_win\\finances.mmb"
attend "$titre_assistant" >/dev/null
touches Return
capture erreur-application "Erreur de l'application"
touches Return
wait "$programme" || true

# The installer's pages, when it has been made (cpack -G NSIS): welcome, licence, for whom;
# then it is cancelled.
setup=$(ls "$construction"/migrmmex-*-setup.exe 2>/dev/null | head -n1 || true)
if [ -n "$setup" ]; then
  titre_installation="Installation de Migration Money Manager EX vers Orvane"
  wine "$setup" </dev/null >/dev/null 2>&1 &
  processus+=($!)
  capture installation-1-bienvenue "$titre_installation"
  touches Return
  capture installation-2-licence "$titre_installation"
  touches Return
  capture installation-3-utilisateurs "$titre_installation"
  touches Escape
  sleep 1
  touches Return
fi
