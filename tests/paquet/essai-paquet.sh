#!/usr/bin/env bash
# The package's checks, run by ctest (tests/paquet/CMakeLists.txt).
#   essai-paquet.sh deb BUILD LISTE       builds the .deb, checks its files and dependencies,
#                                         unpacks it and migrates a generated source with it
#   essai-paquet.sh lintian BUILD         lintian on that .deb: no error
#   essai-paquet.sh desktop BUILD FICHIER desktop-file-validate
#   essai-paquet.sh appstream BUILD FICHIER appstreamcli validate
set -euo pipefail
action="$1"
build="$2"
paquet="$build/paquet/essai/migrmmex.deb"

case "$action" in
deb)
  liste="$3"
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
  if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/cpack" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log"
    exit 1
  fi
  debs=("$tmp"/cpack/*.deb)
  [ ${#debs[@]} -eq 1 ] || { echo "un seul paquet attendu : ${debs[*]}"; exit 1; }
  mkdir -p "$(dirname "$paquet")"
  cp "${debs[0]}" "$paquet"

  # Exactly the expected files.
  dpkg-deb --fsys-tarfile "$paquet" | tar -t | sed 's|^\./|/|' | grep -v '/$' | sort >"$tmp/fichiers"
  if ! diff -u <(sort "$liste") "$tmp/fichiers"; then
    echo "La liste des fichiers du paquet n'est pas celle attendue ($liste)."
    exit 1
  fi

  # The dependencies found by dpkg-shlibdeps, and the toolkit's plugins.
  depends="$(dpkg-deb -f "$paquet" Depends)"
  echo "Depends: $depends"
  for dependance in libc6 libsqlite3-0 libqt6widgets6 libqt6svg6 qt6-qpa-plugins; do
    grep -q "\b$dependance\b" <<<"$depends" || { echo "dépendance absente : $dependance"; exit 1; }
  done

  # Unpacked into a temporary root, its batch converter migrates a source from there, with
  # the template found in ../share/migrmmex/.
  dpkg -x "$paquet" "$tmp/racine"
  "$build/bin/mmexgen" --transactions 300 --seed 12 "$tmp/source.mmb" >/dev/null
  (cd "$tmp" && "$tmp/racine/usr/bin/migrmmex-cli" source.mmb "dossier essai.ovd" --nom Martin --prenom Marie) \
    2>"$tmp/sortie.txt" || { cat "$tmp/sortie.txt"; exit 1; }
  [ -s "$tmp/dossier essai.ovd" ] || { echo "pas de dossier"; exit 1; }
  iconv -f WINDOWS-1252 -t UTF-8 "$tmp/dossier essai_log.txt" | grep -q "Aucune transaction rejetée" \
    || { echo "compte rendu incomplet"; exit 1; }
  "$tmp/racine/usr/bin/migrmmex-cli" --version | grep -q '^migrmmex-cli [0-9]'

  # The MIME type: *.mmb, SQLite's magic, read by shared-mime-info without complaint.
  update-mime-database -V "$tmp/racine/usr/share/mime" >"$tmp/mime.log" 2>&1 || { cat "$tmp/mime.log"; exit 1; }
  ! grep -qi "warning\|error" "$tmp/mime.log" || { cat "$tmp/mime.log"; exit 1; }
  grep -q "application/x-money-manager-ex:\*\.mmb" "$tmp/racine/usr/share/mime/globs2"
  grep -q "application/x-money-manager-ex" "$tmp/racine/usr/share/mime/magic"

  # The manual pages are French roff that man reads without warnings.
  for page in migrmmex-cli migrmmex; do
    fichier="$tmp/racine/usr/share/man/man1/$page.1.gz"
    zcat "$fichier" | grep -q '^\.SH NOM'
    if command -v groff >/dev/null; then
      avertissements="$(zcat "$fichier" | preconv -e UTF-8 | groff -man -ww -z -Tutf8 2>&1)"
      [ -z "$avertissements" ] || { echo "$page : $avertissements"; exit 1; }
    fi
  done
  echo "Paquet vérifié : $(dpkg-deb -f "$paquet" Package) $(dpkg-deb -f "$paquet" Version)"
  ;;
lintian)
  # Errors fail; warnings and informations are printed.
  lintian --fail-on error --tag-display-limit 0 "$paquet"
  ;;
desktop)
  desktop-file-validate "$3"
  ;;
appstream)
  appstreamcli validate --no-net --explain "$3"
  ;;
*)
  echo "action inconnue : $action" >&2
  exit 2
  ;;
esac
