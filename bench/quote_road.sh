#!/usr/bin/env bash
# The quote road end to end in real processes (tixmain, qvhapl32, the demo server at full speed):
# stored quotes per second, the wait of a hand-over (p50/p99 of the probe's round trip, and the
# wait until the receiver took it by the stamp of its answer) beside the same probe to a bus peer
# that answers at once (the machine's floor), the check that every quote was stored once and in
# order, and the plain pwrite reference beside it. Runs 100 and 1000 securities interleaved,
# Runden times each, and prints the medians.
# Aufruf: bench/quote_road.sh [Runden] [Sekunden]   (build/ must hold vx_tickrate)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool="${BUILD_DIR:-$root/build}/tools/tickrate/vx_tickrate"
runden="${1:-3}"
sekunden="${2:-8}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for r in $(seq 1 "$runden"); do
  for n in 100 1000; do
    # A failed run is reported and counted; the other runs still go into the medians.
    set +e
    "$tool" "$n" "$sekunden" 2>"$out/fehler.txt" | tee -a "$out/$n.txt"
    code=${PIPESTATUS[0]}
    set -e
    if [ "$code" -ne 0 ]; then
      echo "Lauf $r mit $n Wertpapieren fehlgeschlagen (Code $code) $(tail -n 1 "$out/fehler.txt")" | tee -a "$out/$n.txt"
    fi
  done
done
# A figure no run printed (an older tool, or every run failed) shows as "-".
set +o pipefail
median() { sort -g | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "-"}'; }
for n in 100 1000; do
  f="$out/$n.txt"
  q=$(grep -o '[0-9]* Ticks/s' "$f" | awk '{print $1}' | median)
  p99=$(grep '^Übergabe-Wartezeit' "$f" | grep -o 'p99 [0-9.]* ms' | awk '{print $2}' | median)
  p50=$(grep '^Übergabe-Wartezeit' "$f" | grep -o 'p50 [0-9.]* ms' | awk '{print $2}' | median)
  a99=$(grep '^Annahme' "$f" | grep -o 'p99 [0-9.]* ms' | awk '{print $2}' | median)
  a50=$(grep '^Annahme' "$f" | grep -o 'p50 [0-9.]* ms' | awk '{print $2}' | median)
  e50=$(grep '^Referenz-Übergabe' "$f" | grep -o 'Arbeit): p50 [0-9.]* ms' | awk '{print $3}' | median)
  e99=$(grep '^Referenz-Übergabe' "$f" | grep -o 'ms, p99 [0-9.]* ms ([0-9]* Proben), Annahme' | awk '{print $3}' | median)
  eq=$(grep -o 'Verhältnis p99 [0-9.]*' "$f" | awk '{print $3}' | median)
  ref=$(grep -o '[0-9]* Sätze/s' "$f" | awk '{print $1}' | median)
  ratio=$(grep -o 'Sätze/s, Verhältnis [0-9.]*' "$f" | awk '{print $3}' | median)
  bad=$(grep -c 'FEHLER' "$f" || true)
  ab=$(grep -c '^Lauf .* fehlgeschlagen' "$f" || true)
  echo "$n Wertpapiere (Median aus $runden): ${q} Kurse/s gespeichert, Übergabe p50 ${p50} ms, p99 ${p99} ms" \
       "(Annahme nach Zeitstempel p50 ${a50} ms, p99 ${a99} ms)," \
       "Referenz-Übergabe p50 ${e50} ms, p99 ${e99} ms, Verhältnis p99 ${eq}," \
       "Referenz ${ref} Sätze/s, Verhältnis ${ratio}, Prüfung fehlgeschlagen in ${bad} Runden," \
       "fehlgeschlagene Läufe ${ab}"
done
