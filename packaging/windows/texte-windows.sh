#!/usr/bin/env bash
# Joins text files into one as Windows reads it best: UTF-8 with its byte-order mark (Notepad
# and the installer's licence page both recognise it), lines ending in CR LF.
# Usage: texte-windows.sh SORTIE FICHIER... (UTF-8; a blank line between two files)
set -euo pipefail
sortie=$1
shift
{
  printf '\xef\xbb\xbf'
  premier=1
  for f in "$@"; do
    [ $premier -eq 1 ] || printf '\n\n'
    premier=0
    cat "$f"
  done
} | sed 's/$/\r/' >"$sortie.part"
mv "$sortie.part" "$sortie"
