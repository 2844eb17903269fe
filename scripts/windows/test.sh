#!/usr/bin/env bash
# The Windows build: common, data, engine, the system layer, migrmmex-cli, mmexgen, the wizard
# migrmmex (against the static Qt of scripts/windows/qt.sh) and the test programs cross-built
# with MinGW-w64 into build-windows/; their tests run under Wine (in the prefix
# build-windows/wine, without a display): the GoogleTest suites, the windows' Qt Test suites on
# the offscreen platform, the installer (installed, tried and uninstalled in a prefix of its
# own); then the Linux build's comparison of a dossier made on both systems. Prints the time of
# each step, also kept in build-windows/durees.txt.
set -euo pipefail
cd "$(dirname "$0")/../.."
debut=$(date +%s)
durees=()
etape_debut=$debut
etape() {
  local maintenant
  maintenant=$(date +%s)
  durees+=("$(printf '%-44s %5d s' "$1" $((maintenant - etape_debut)))")
  etape_debut=$maintenant
}

bash scripts/deps --windows
etape "paquets, SQLite et Qt pour Windows"

cmake --preset windows -DORVANE_WERROR=ON >/dev/null
etape "configuration"

# One Wine server for the whole run, its services started here with no output of ours: a
# service started by a test program would keep that program's output open, and ninja or ctest
# would wait for it until the server stops.
lance=cmake/wine-lance
export WINEPREFIX=$PWD/build-windows/wine
"$lance" "$WINEPREFIX" cmd /c exit >/dev/null 2>&1 </dev/null # makes the prefix the first time
export WINEDEBUG=-all
wineserver -k 2>/dev/null || true # one left by an interrupted run, too
wineserver -w
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
"$lance" "$WINEPREFIX" cmd /c exit >/dev/null 2>&1 </dev/null
etape "préfixe Wine"

cmake --build build-windows
etape "construction"

# Wine now and then fails to start a program at all (the test "fails" in a hundredth of a second,
# printing nothing); a test is therefore given a second try here. One that fails for a reason of
# ours fails both times, and the Linux runs, which have no such retry, run the same tests.
essais=(--test-dir build-windows --output-on-failure -j"$(nproc)" --repeat until-pass:2)
ctest "${essais[@]}" -LE 'ui|installateur'
etape "tests GoogleTest sous Wine"
if grep -q 'migrmmex\.exe' build-windows/build.ninja; then
  ctest "${essais[@]}" -L ui
  etape "tests des fenêtres sous Wine"
  ctest "${essais[@]}" -L installateur
  etape "programme d'installation sous Wine"
else
  echo "Qt pour Windows absent : l'assistant, ses tests et le programme d'installation sont sautés" >&2
fi

# The same dossier on both systems: the Linux build's test, now that the Windows build is there.
cmake -S . -B build -G Ninja -DORVANE_WERROR=ON >/dev/null
cmake --build build --target migrmmex-cli tests_batch
ctest --test-dir build --output-on-failure -R '^MemeDossier\.'
etape "même dossier sous Linux et Windows"

printf '%s\n' "${durees[@]}" "$(printf '%-44s %5d s' "total" $(($(date +%s) - debut)))" | tee build-windows/durees.txt
