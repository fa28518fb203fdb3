#!/usr/bin/env bash
# bench/speed_table.sh with VX_OHNE_BAU=1 on a small build whose stand-in program is made from
# a source and a header: it runs the program while it is up to date, stops naming the header
# once the header is newer than the program, and runs again after the rebuild.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/build/bench"
cat > "$work/src/haupt.sh" <<'PROG'
#!/usr/bin/env bash
echo "IND SAR              2000 Balken  Bibliothek   8.000 ns/Balken  TA-Lib   9.000  Tulip  10.000  Verhältnis  0.89"
PROG
echo "// header" > "$work/src/teil.h"
# The compile step records the header as the compiler's depfile does.
cat > "$work/build/build.ninja" <<'NINJA'
rule cc
  command = cp $in $out && printf '%s: %s %s\n' $out $in ../src/teil.h > $out.d
  depfile = $out.d
  deps = gcc
rule link
  command = cp $in $out && chmod +x $out
build bench/haupt.o: cc ../src/haupt.sh
build bench/bench_ind_reference: link bench/haupt.o
NINJA
ninja -C "$work/build" >/dev/null
tabelle() { VX_OHNE_BAU=1 VX_ZEILEN=ind BUILD_DIR="$work/build" bash "$root/bench/speed_table.sh" 1 2>&1; }
fehler=0
ausgabe=$(tabelle) || { echo "FEHLER: aktuelles Programm nicht gelaufen: $ausgabe"; fehler=1; }
grep -q "SAR .*8.00 /    9.00 /   10.00 =  0.89" <<<"$ausgabe" || { echo "FEHLT Zeile: $ausgabe"; fehler=1; }
# The source from two minutes ago, the program and its object from one, the header changed since.
touch -d '-2 min' "$work/src/haupt.sh"
touch -d '-1 min' "$work/build/bench/haupt.o" "$work/build/bench/bench_ind_reference"
touch "$work/src/teil.h"
if ausgabe=$(tabelle); then echo "FEHLER: veraltetes Programm gelaufen: $ausgabe"; fehler=1; fi
grep -q "bench/bench_ind_reference ist älter als ../src/teil.h" <<<"$ausgabe" || { echo "FEHLT Meldung: $ausgabe"; fehler=1; }
grep -q "SAR" <<<"$ausgabe" && { echo "FEHLER: Zeile trotz veraltetem Programm"; fehler=1; }
ninja -C "$work/build" >/dev/null
ausgabe=$(tabelle) || { echo "FEHLER: neu gebautes Programm nicht gelaufen: $ausgabe"; fehler=1; }
grep -q "SAR .*0.89" <<<"$ausgabe" || { echo "FEHLT Zeile nach dem Bau: $ausgabe"; fehler=1; }
exit "$fehler"
