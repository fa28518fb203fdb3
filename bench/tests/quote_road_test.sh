#!/usr/bin/env bash
# bench/quote_road.sh with a stand-in for vx_tickrate whose second run fails its check and whose
# third ends with a line on stderr only: the script reports both and still prints the medians.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tools/tickrate"
cat > "$work/tools/tickrate/vx_tickrate" <<'TOOL'
#!/usr/bin/env bash
n=$(( $(cat "$(dirname "$0")/zaehler" 2>/dev/null || echo 0) + 1 ))
echo "$n" > "$(dirname "$0")/zaehler"
if [ "$n" -eq 3 ]; then echo "vx_tickrate: qvhapl32 wurde nicht gestartet" >&2; exit 1; fi
echo "$1 Wertpapiere, $2 s: 1000 Ticks gespeichert, $((n * 100)) Ticks/s, $1 Wertpapiere mit Ticks"
echo "Übergabe-Wartezeit: p50 0.100 ms, p99 0.900 ms (10 Proben)"
echo "Annahme nach Zeitstempel: p50 0.050 ms, p99 0.500 ms (10 Proben)"
echo "Referenz-Übergabe (Busteilnehmer ohne Arbeit): p50 0.020 ms, p99 0.090 ms (10 Proben), Annahme p50 0.010 ms, p99 0.040 ms (10 Proben); Verhältnis p99 10.00"
if [ "$n" -eq 2 ]; then echo "Prüfung: FEHLER (100 Ticks mit falscher Menge, 0 außer der Reihe)"; exit 1; fi
echo "Prüfung: jeder Kurs einmal und in Folge gespeichert (0 Ticks mit falscher Menge)"
echo "Referenz (pwrite-Schleife, Läufe zu 5 Sätzen in $1 Dateien): 5000 Sätze/s, Verhältnis 0.020"
TOOL
chmod +x "$work/tools/tickrate/vx_tickrate"
ausgabe=$(BUILD_DIR="$work" bash "$root/bench/quote_road.sh" 3 1)
echo "$ausgabe"
fehler=0
pruefe() { grep -q -- "$1" <<<"$ausgabe" || { echo "FEHLT: $1"; fehler=1; }; }
# The calls alternate 100 and 1000 securities: the second (1000, round 1) fails its check, the
# third (100, round 2) ends with only its line on stderr.
pruefe "Lauf 1 mit 1000 Wertpapieren fehlgeschlagen (Code 1)"
pruefe "Lauf 2 mit 100 Wertpapieren fehlgeschlagen (Code 1) vx_tickrate: qvhapl32 wurde nicht gestartet"
pruefe "100 Wertpapiere (Median aus 3): 100 Kurse/s gespeichert"
pruefe "1000 Wertpapiere (Median aus 3): 400 Kurse/s gespeichert"
pruefe "Prüfung fehlgeschlagen in 1 Runden, fehlgeschlagene Läufe 1"
pruefe "Referenz-Übergabe p50 0.020 ms, p99 0.090 ms, Verhältnis p99 10.00"
[ "$(grep -c 'Median aus 3' <<<"$ausgabe")" -eq 2 ] || { echo "FEHLT: beide Mediane"; fehler=1; }
exit "$fehler"
