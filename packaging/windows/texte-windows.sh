#!/usr/bin/env bash
# Joins text files into one in Windows-1252 with CR LF, as Notepad and the installer read it.
# Usage: texte-windows.sh SORTIE FICHIER... (UTF-8; a blank line between two files)
set -euo pipefail
sortie=$1
shift
{
  premier=1
  for f in "$@"; do
    [ $premier -eq 1 ] || printf '\n\n'
    premier=0
    cat "$f"
  done
} | iconv -f UTF-8 -t WINDOWS-1252 | sed 's/$/\r/' >"$sortie.part"
mv "$sortie.part" "$sortie"
