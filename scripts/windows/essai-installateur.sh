#!/usr/bin/env bash
# The installer under Wine, as a test of the Windows build: cpack -G NSIS makes it; it is
# installed silently (/S, for the current user) into a fresh Wine prefix where Money Manager EX
# already owns .mmb files; the installed migrmmex-cli.exe migrates a generated source; the
# program's files, its Start-menu shortcut, its « Ouvrir avec » entry and its entry in the
# installed programs are checked; the silent uninstaller must then leave nothing of ours, and
# Money Manager EX's association as it was.
# Usage: essai-installateur.sh BUILD_DIR
set -euo pipefail
construction=$(cd "$1" && pwd)
racine=$(cd "$(dirname "$0")/../.." && pwd)
faute() {
  echo "ÉCHEC : $*" >&2
  exit 1
}

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$construction/CPackConfig.cmake")
setup=$construction/migrmmex-$version-setup.exe
rm -f "$setup"
if ! cpack --config "$construction/CPackConfig.cmake" -G NSIS -B "$construction" >"$construction/cpack-nsis.log" 2>&1; then
  cat "$construction/cpack-nsis.log" >&2
  find "$construction/_CPack_Packages" -name NSISOutput.log -exec tail -n 30 {} \; >&2 || true
  faute "cpack -G NSIS"
fi
[ -f "$setup" ] || faute "pas de $setup"
echo "Programme d'installation : $(basename "$setup"), $(du -k "$setup" | cut -f1) Kio"

# The archive: what a Windows user needs, once each.
archive=$construction/migrmmex-$version-win64.zip
rm -f "$archive"
cpack --config "$construction/CPackConfig.cmake" -G ZIP -B "$construction" >/dev/null 2>&1 || faute "cpack -G ZIP"
contenu=$(unzip -Z1 "$archive" | grep -v '/$' | sed 's|^[^/]*/||' | LC_ALL=C sort | tr '\n' ' ')
[ "$contenu" = "LISEZMOI.txt Licences.txt Orvane10.ovm migrmmex-cli.exe migrmmex.exe " ] ||
  faute "l'archive contient : $contenu"
echo "Archive : $(basename "$archive"), $(du -k "$archive" | cut -f1) Kio"

export WINEPREFIX=$construction/wine-installateur
export WINEDEBUG=-all
rm -rf "$WINEPREFIX"
lance() { "$racine/cmake/wine-lance" "$WINEPREFIX" "$@" </dev/null; }
trap 'wineserver -k 2>/dev/null || true' EXIT
lance cmd /c exit >/dev/null 2>&1
reg_lit() { lance reg query "$@" 2>/dev/null | tr -d '\r'; }

# Money Manager EX installed before: .mmb is its own.
lance reg add 'HKCU\Software\Classes\.mmb' /ve /d MMEX.Fichier /f >/dev/null 2>&1
lance reg add 'HKCU\Software\Classes\.mmb\OpenWithProgids' /v MMEX.Fichier /t REG_NONE /f >/dev/null 2>&1
wineserver -w
avant=$(cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort)

lance "$setup" /S >/dev/null 2>&1 || faute "l'installation a rendu le code $?"
wineserver -w

utilisateur=$(basename "$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n1)")
profil=$WINEPREFIX/drive_c/users/$utilisateur
dossier=$profil/AppData/Local/Programs/migrmmex
for f in migrmmex.exe migrmmex-cli.exe Orvane10.ovm LISEZMOI.txt Licences.txt Désinstaller.exe; do
  [ -f "$dossier/$f" ] || faute "$f n'est pas dans $dossier"
done
raccourci="$profil/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Migration Money Manager EX vers Orvane.lnk"
[ -f "$raccourci" ] || faute "pas de raccourci « $raccourci »"
desinstallation='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\migrmmex'
reg_lit "$desinstallation" /v DisplayName | grep -q 'Migration Money Manager EX vers Orvane' ||
  faute "pas d'entrée dans les programmes installés"
reg_lit "$desinstallation" /v UninstallString | grep -q 'sinstaller\.exe" /CurrentUser' || faute "pas de UninstallString"
reg_lit "$desinstallation" /v DisplayVersion | grep -q "$version" || faute "pas de DisplayVersion $version"
reg_lit 'HKCU\Software\Classes\.mmb\OpenWithProgids' /v Kelvra.migrmmex.mmb >/dev/null ||
  faute "l'assistant n'est pas dans « Ouvrir avec »"
reg_lit 'HKCU\Software\Classes\Kelvra.migrmmex.mmb\shell\open\command' /ve | grep -q 'migrmmex.exe" "%1"' ||
  faute "pas de commande d'ouverture"
reg_lit 'HKCU\Software\Classes\.mmb' /ve | grep -q 'MMEX.Fichier' || faute "le programme par défaut des .mmb a changé"
# Nothing for all users: the default install needs no administrator.
if reg_lit 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\migrmmex' >/dev/null; then
  faute "installé pour tous les utilisateurs"
fi
echo "Installé dans $dossier, raccourci et registre présents"

# The installed batch converter migrates a generated source.
essai=$WINEPREFIX/drive_c/essai
mkdir -p "$essai"
lance "$construction/bin/mmexgen.exe" --transactions 300 'C:\essai\Comptes.mmb' >/dev/null 2>&1 || faute "mmexgen.exe"
lance "$dossier/migrmmex-cli.exe" 'C:\essai\Comptes.mmb' 'C:\essai\Famille.ovd' --nom Dupont --prenom Zoé \
  >"$construction/essai-installateur-cli.txt" 2>&1 || {
  cat "$construction/essai-installateur-cli.txt" >&2
  faute "la migration par le migrmmex-cli.exe installé"
}
[ -s "$essai/Famille.ovd" ] && [ -s "$essai/Famille_log.txt" ] || faute "pas de dossier ni de compte rendu"
echo "Migration par le migrmmex-cli.exe installé : $(du -k "$essai/Famille.ovd" | cut -f1) Kio"
rm -rf "$essai"

lance "$dossier/Désinstaller.exe" /S >/dev/null 2>&1 || faute "la désinstallation a rendu le code $?"
wineserver -w
# The uninstaller runs from a copy in the temporary folder, which it leaves to the next start
# of Windows to remove (one is simulated), in a folder of its own (~nsu*.tmp) that stays there
# like any program's leavings in the temporary folder. The folder of the user's programs is
# Windows' own.
lance wineboot -r >/dev/null 2>&1
wineserver -w
[ -z "$(find "$WINEPREFIX/drive_c/users" -path '*/Temp/~nsu*' -type f)" ] || faute "le désinstallateur reste"
apres=$(cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort |
  grep -v -e '^\./users/[^/]*/AppData/Local/Programs$' -e '^\./users/[^/]*/Temp/~nsu[0-9]*\.tmp$')
restes=$(comm -13 <(printf '%s\n' "$avant") <(printf '%s\n' "$apres"))
[ -z "$restes" ] || faute "restent après la désinstallation : $restes"
wineserver -k || true
wineserver -w
if grep -i -n 'migrmmex' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg"; then
  faute "le registre garde ces entrées"
fi
grep -q '"MMEX.Fichier"' "$WINEPREFIX/user.reg" || faute "l'entrée « Ouvrir avec » de Money Manager EX a disparu"
grep -A2 -i '^\[Software\\\\Classes\\\\.mmb\]' "$WINEPREFIX/user.reg" | grep -q '@="MMEX.Fichier"' ||
  faute "le programme par défaut des .mmb a disparu"
echo "Désinstallé : rien ne reste de l'installation"
rm -rf "$WINEPREFIX"
