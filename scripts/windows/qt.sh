#!/usr/bin/env bash
# Qt for Windows: Debian's qt6-base source (the version of the installed qt6-base-dev) cross-built
# with the project's MinGW-w64 toolchain into a static Qt, once per machine, in a cache outside
# the clone that every clone and CI reuse. The folder is named by the version and a digest of the
# options, so that a change of either builds anew; an interrupted build resumes where it stopped.
#   scripts/windows/qt.sh            builds it when missing, then prints its folder
#   scripts/windows/qt.sh --chemin   prints the folder only (empty output: not built yet)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/source-debian.sh

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
amont=${version%%+*}
amont=${amont%%-*}

# What the wizard needs and nothing more. The reasons for the less obvious ones:
# - INPUT_opengl=no: FEATURE_opengl=OFF alone leaves dynamic OpenGL on, and the windows plugin
#   then fails to compile;
# - tabletevent off: Debian's tarball leaves out src/3rdparty/wintab;
# - DirectWrite stays (the windows plugin's font database needs it), Direct2D 1.1 goes.
options=(
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DINPUT_opengl=no -DFEATURE_tabletevent=OFF -DFEATURE_direct2d1_1=OFF
  -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF
  -DFEATURE_icu=OFF -DFEATURE_jpeg=OFF -DFEATURE_pkg_config=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_system_libb2=OFF
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
)
toolchain=$PWD/cmake/mingw-w64.cmake
cle=$( { echo "$version"; printf '%s\n' "${options[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)

# /var/cache when it can be written (root, CI), otherwise the user's own cache.
racine=${ORVANE_CACHE:-/var/cache/migrmmex}
if ! mkdir -p "$racine" 2>/dev/null || [ ! -w "$racine" ]; then
  racine=${XDG_CACHE_HOME:-$HOME/.cache}/migrmmex
  mkdir -p "$racine"
fi
prefixe=$racine/qt-$amont-mingw64-$cle
tampon=$prefixe/.construit

if [ "${1:-}" = --chemin ]; then
  if [ -f "$tampon" ]; then echo "$prefixe"; fi
  exit 0
fi
if [ -f "$tampon" ]; then
  echo "$prefixe"
  exit 0
fi

# One build at a time on the machine: a second clone waits for the first, then reuses it.
exec 9>"$racine/.verrou"
flock 9
if [ -f "$tampon" ]; then
  echo "$prefixe"
  exit 0
fi

travail=$racine/travail-qt-$amont-$cle
mkdir -p "$travail"
if [ ! -f "$travail/source.ok" ]; then
  echo "Source de Qt $version pour Windows..." >&2
  rm -rf "$travail/source"
  mkdir -p "$travail/source"
  source_debian qt6-base "$version" "$travail/source"
  touch "$travail/source.ok"
fi
corelib=$(find "$travail/source" -maxdepth 4 -path '*/src/corelib/CMakeLists.txt' | head -n1)
if [ -z "$corelib" ]; then
  echo "La source de Qt est incomplète dans $travail/source" >&2
  exit 1
fi
arbre=${corelib%/src/corelib/CMakeLists.txt}

construction=$travail/build
if [ ! -f "$construction/build.ninja" ]; then
  echo "Configuration de Qt $amont pour Windows..." >&2
  rm -rf "$construction"
  cmake -S "$arbre" -B "$construction" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefixe" "${options[@]}" >"$travail/configure.log" 2>&1 || {
    echo "La configuration de Qt a échoué : voir $travail/configure.log" >&2
    rm -rf "$construction"
    exit 1
  }
fi

echo "Construction de Qt $amont pour Windows (une fois par machine ; 20 à 35 minutes sur 2 cœurs)..." >&2
debut=$(date +%s)
# ninja's own lines go to a log; a line every 50 steps tells how far it is.
etapes() {
  local ligne n total
  while IFS= read -r ligne; do
    if [[ $ligne =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      n=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
      if (( n % 50 == 0 || n == total )); then
        echo "  Qt : $n / $total étapes, $(( $(date +%s) - debut )) s" >&2
      fi
    fi
  done
}
if ! ninja -C "$construction" -j"$(nproc)" 2>&1 | tee "$travail/build.log" | etapes; then
  echo "La construction de Qt a échoué : voir $travail/build.log" >&2
  exit 1
fi
if grep -q '^FAILED:' "$travail/build.log"; then
  echo "La construction de Qt a échoué : voir $travail/build.log" >&2
  exit 1
fi

rm -rf "$prefixe"
cmake --install "$construction" >"$travail/install.log" 2>&1
echo "$cle $version $(( $(date +%s) - debut )) s" >"$tampon"
rm -rf "$travail"
echo "Qt $amont pour Windows construit en $(( $(date +%s) - debut )) s : $prefixe ($(du -sh "$prefixe" | cut -f1))" >&2
echo "$prefixe"
