#!/usr/bin/env bash
# The Windows build: common, data, engine, the system layer, migrmmex-cli, mmexgen and the test
# programs cross-built with MinGW-w64 into build-windows/, their tests run under Wine (in the
# prefix build-windows/wine, without a display); then the Linux build's comparison of a dossier
# made on both systems. Prints the time it took.
set -euo pipefail
cd "$(dirname "$0")/../.."
debut=$(date +%s)
bash scripts/deps --windows

cmake --preset windows -DORVANE_WERROR=ON >/dev/null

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

cmake --build build-windows
# Wine now and then fails to start a program at all (the test "fails" in a hundredth of a second,
# printing nothing); a test is therefore given a second try here. One that fails for a reason of
# ours fails both times, and the Linux runs, which have no such retry, run the same tests.
ctest --test-dir build-windows --output-on-failure -j"$(nproc)" --repeat until-pass:2

# The same dossier on both systems: the Linux build's test, now that the Windows build is there.
cmake -S . -B build -G Ninja -DORVANE_WERROR=ON >/dev/null
cmake --build build --target migrmmex-cli tests_batch
ctest --test-dir build --output-on-failure -R '^MemeDossier\.'

echo "Construction et tests Windows : $(( $(date +%s) - debut )) s"
