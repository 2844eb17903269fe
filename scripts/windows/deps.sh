#!/usr/bin/env bash
# The Windows build's needs, from Debian 12: the MinGW-w64 cross compiler, Wine to run its
# programs, NSIS for the installer, the SVG renderer and icon maker for the pictures, and the
# source of the SQLite release the Linux build links, fetched into .cache/windows (ignored by
# git) with apt lists of its own, so that the system's stay as they are; then Qt for Windows
# (scripts/windows/qt.sh), built once per machine.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/source-debian.sh

packages=(g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev tcl xz-utils perl
  nsis librsvg2-bin icoutils unzip)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installation des paquets manquants : ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The same version as the installed libsqlite3-dev, which the Linux build uses.
version=$(dpkg-query -W -f='${Version}' libsqlite3-dev)
cache=$PWD/.cache/windows
cible=$cache/sqlite-$version
if [ ! -f "$cible/sqlite3.c" ] || [ ! -f "$cible/sqlite3.h" ]; then
  echo "Source de SQLite $version pour Windows..."
  rm -rf "$cache/source"
  mkdir -p "$cache/source"
  source_debian sqlite3 "$version" "$cache/source"
  arbre=$(find "$cache/source" -mindepth 1 -maxdepth 1 -type d -name 'sqlite3-*' | head -n1)

  # The amalgamation (sqlite3.c), made by SQLite's own build with the host compiler; CMake
  # compiles it for Windows.
  construction=$cache/amalgamation
  rm -rf "$construction" "$cible.part"
  mkdir -p "$construction" "$cible.part"
  (cd "$construction" && "$arbre/configure" --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) || {
    echo "La préparation de sqlite3.c a échoué : voir $construction" >&2
    exit 1
  }
  cp "$construction/sqlite3.c" "$construction/sqlite3.h" "$cible.part/"
  # The compile-time options of Debian's library, so that both builds behave alike.
  awk '/^export CFLAGS \+=/ { dans = 1 } dans { print; if ($0 !~ /\\$/) dans = 0 }' "$arbre/debian/rules" \
    | grep -o -- '-DSQLITE_[A-Z0-9_]*\(=[0-9]*\)\?' | sed 's/^-D//' > "$cible.part/options.txt"
  rm -rf "$cible"
  mv "$cible.part" "$cible"
  rm -rf "$construction" "$cache/source"
  echo "SQLite $version pour Windows : $cible"
fi

# Qt for Windows, built once per machine.
bash scripts/windows/qt.sh
