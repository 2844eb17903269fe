#!/usr/bin/env bash
# scripts/digest on a migrated generated source: what depends on the clock, on chance or on the
# source's place leaves every digest as it was; any change of a stored value, a row more or
# less, changes the digest of that table and of the whole, and of no other table.
# Usage: EmpreinteTest.sh MMEXGEN MIGRMMEX-CLI
set -euo pipefail
mmexgen="$1"
cli="$2"
racine="$(cd "$(dirname "$0")/.." && pwd)"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT

"$mmexgen" --transactions 400 --seed 3 "$travail/source.mmb" >/dev/null
"$cli" "$travail/source.mmb" "$travail/reference.ovd" --nom Dupont --prenom Jean >/dev/null 2>&1
empreinte() { bash "$racine/scripts/digest" "$1"; }
reference="$(empreinte "$travail/reference.ovd")"
jour="$(sqlite3 "$travail/reference.ovd" "SELECT substr(DtCreat, 1, 10) FROM Dossier")"

reussis=0
echecs=0
# Case: name, tables whose digest must change (blank: none), SQL applied to a copy.
cas() {
  local nom="$1" attendues="$2" sql="$3" copie="$travail/copie.ovd"
  cp "$travail/reference.ovd" "$copie"
  sqlite3 "$copie" "$sql"
  local changees voulues
  # The names of the lines that differ from the reference's.
  changees="$(awk 'NR == FNR { avant[$1] = $0; next } avant[$1] != $0 { print $1 }' \
    <(echo "$reference") <(empreinte "$copie") | sort | xargs)"
  voulues="$(printf '%s\n' $attendues ${attendues:+ensemble} | sort | xargs)"
  if [ "$changees" = "$voulues" ]; then
    reussis=$((reussis + 1))
  else
    echecs=$((echecs + 1))
    echo "ÉCHEC $nom : tables changées « $changees », attendues « $voulues »"
  fi
}

[ "$(sqlite3 "$travail/reference.ovd" "SELECT count(*) FROM Changedv WHERE Dtmaj = '$jour'")" -gt 0 ] \
  || { echo "ÉCHEC : la source ne donne aucun taux par défaut daté du jour"; exit 1; }
[ "$(sqlite3 "$travail/reference.ovd" "SELECT count(*) FROM Immo")" -gt 0 ] \
  || { echo "ÉCHEC : la source ne donne aucun bien"; exit 1; }

cas "un autre instant, un autre tirage, une autre place de la source" "" "
  UPDATE Dossier SET ID = 123456, DtCreat = '2031-05-07 23:59:58',
                     Rmq = replace(Rmq, '$travail', '/ailleurs/encore');
  UPDATE Compte SET Dtcreat = '2031-05-07 23:59:58', Dtmodif = '2031-05-07 23:59:59';
  UPDATE Immo SET Dtcreat = '2031-05-07 23:59:58', Dtmodif = '2031-05-07 23:59:59';
  UPDATE Changedv SET Dtmaj = '2031-05-07' WHERE Dtmaj = '$jour' AND rowid % 2 = 0;
  UPDATE Changedv SET Dtmaj = '2031-05-06' WHERE Dtmaj = '$jour';"
cas "les lignes écrites dans un autre ordre" "" "
  CREATE TEMP TABLE t AS SELECT * FROM Ecri WHERE Code IN (SELECT Code FROM Ecri ORDER BY Code LIMIT 5);
  DELETE FROM Ecri WHERE Code IN (SELECT Code FROM t);
  INSERT INTO Ecri SELECT * FROM t ORDER BY Code DESC;"
cas "un montant au centime près" "Ecri" "UPDATE Ecri SET Mt = Mt + 0.01 WHERE Code = (SELECT min(Code) FROM Ecri);"
cas "un montant au dernier chiffre près" "Ventil" "
  UPDATE Ventil SET Mt = Mt * (1 + 1e-15) WHERE rowid = (SELECT min(rowid) FROM Ventil WHERE Mt <> 0);"
cas "un texte" "Tiers" "UPDATE Tiers SET Lib = Lib || ' ' WHERE Code = (SELECT min(Code) FROM Tiers);"
cas "un nul au lieu d'un texte vide" "Ecri" "UPDATE Ecri SET Numchq = NULL WHERE rowid = (SELECT min(rowid) FROM Ecri WHERE Numchq = '');"
cas "une ligne de moins" "Viremnt" "DELETE FROM Viremnt WHERE rowid = (SELECT max(rowid) FROM Viremnt);"
cas "une date de création effacée" "Compte" "UPDATE Compte SET Dtcreat = NULL WHERE Code = (SELECT min(Code) FROM Compte);"
cas "un taux importé redaté" "Changedv" "
  UPDATE Changedv SET Dtmaj = '2001-01-01' WHERE rowid = (SELECT min(rowid) FROM Changedv WHERE Dtmaj <> '$jour');"
cas "le nom du titulaire et la devise du dossier" "Dossier Param" "
  UPDATE Dossier SET Nom = 'Durand'; UPDATE Param SET Alpha1 = 'X' WHERE Code = 'DEVISE_LOCALE';"

echo "$reussis passed, $echecs failed"
[ "$echecs" -eq 0 ]
