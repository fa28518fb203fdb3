#!/usr/bin/env bash
# The speed table in one run: every figure beside its reference, each benchmark taking turns
# with its reference (A, B, A, B ...) and printing the medians of its repetitions; the ratio is
# project / reference (below 1 the project is faster).
#   indicators: bench_ind_reference (TA-Lib and Tulip Indicators built from their sources)
#   quote road and hand-over: bench/quote_road.sh (vx_tickrate)
#   chart build + paint, backtest, optimiser, formula: vx_bench beside its plain loops
#   first start: vx_startzeit on a folder of 3000 securities (made once under build/)
# Aufruf: bench/speed_table.sh [Runden] [Sekunden der Kursstraße]
# VX_OHNE_BAU=1 uses the programs as built; VX_ZEILEN="ind kurse chart backtest opti formel start"
# picks rows.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
runden="${1:-5}"
sekunden="${2:-20}"
zeilen="${VX_ZEILEN:-ind kurse chart backtest opti formel start}"
if [ "${VX_OHNE_BAU:-0}" != 1 ]; then
  JOBS="${JOBS:-3}" "$root/scripts/build" vx_bench bench_ind_reference vx_tickrate vx_startzeit vx_demofolder >/dev/null
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export LD_LIBRARY_PATH="$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
export QT_QPA_PLATFORM=offscreen
hat() { [[ " $zeilen " == *" $1 "* ]]; }

# The first file a program is built from (source, header, library) that is newer than the
# program, by the build's own records; none when it is up to date.
neuere_quelle() (
  cd "$build"
  ninja -t inputs "$1" >"$out/eingaben"
  { grep '\.o$' "$out/eingaben" || true; } | xargs -r ninja -t deps | sed -n 's/^    //p' >>"$out/eingaben"
  # Names of steps, not files, are in the list too: -nt is false for them.
  sort -u "$out/eingaben" >"$out/sortiert"
  while IFS= read -r f; do
    if [ "$f" -nt "$1" ]; then echo "$f"; break; fi
  done <"$out/sortiert"
)
# A program left over from an older state of the code would time that state under today's
# commit, so the table stops instead. Only bench_ind_reference is outside the default build;
# the others are current after scripts/build, and their input lists hold the programs they only
# start (order-only), whose sources would count against them.
if [ "${VX_OHNE_BAU:-0}" = 1 ]; then
  programme=()
  hat ind && programme+=(bench/bench_ind_reference)
  for p in "${programme[@]}"; do
    [ -x "$build/$p" ] || { echo "$p fehlt in $build: ohne VX_OHNE_BAU=1 bauen" >&2; exit 1; }
    q=$(neuere_quelle "$p")
    if [ -n "$q" ]; then
      echo "$build/$p ist älter als $q: ohne VX_OHNE_BAU=1 neu bauen" >&2
      exit 1
    fi
  done
fi

# Google Benchmark runs of vx_bench: repetitions in random interleaving, medians as JSON.
gbench() {
  local datei="$1" filter="$2"
  "$build/bench/vx_bench" --benchmark_filter="$filter" --benchmark_repetitions="$runden" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/$datei.json" --benchmark_out_format=json >/dev/null 2>"$out/$datei.err" || {
    echo "vx_bench ($filter) schlug fehl:" >&2
    tail -5 "$out/$datei.err" >&2
    return 1
  }
}
# The median aggregate of a benchmark run: a field or a counter.
median() {
  python3 - "$out/$1.json" "$2" "$3" <<'EOF'
import json, sys
daten = json.load(open(sys.argv[1]))["benchmarks"]
# The median of the repetitions; a single run has no aggregate.
treffer = [b for b in daten if b["run_name"] == sys.argv[2] and b.get("aggregate_name") == "median"]
treffer = treffer or [b for b in daten if b["run_name"] == sys.argv[2] and b.get("run_type") == "iteration"]
print(treffer[0][sys.argv[3]] if treffer else "nan")
EOF
}
zahl() { LC_ALL=C printf "%.${2:-2f}" "$1"; }
verh() { LC_ALL=C awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

echo "Geschwindigkeitstabelle ($(date '+%Y-%m-%d %H:%M'), $(git -C "$root" rev-parse --short HEAD), $runden Runden; Verhältnis = Projekt / Referenz)"
echo

if hat ind; then
  "$build/bench/bench_ind_reference" "$((runden * 3))" 2000 32767 1000000 >"$out/ind.txt"
  echo "Indikatoren, ns je Balken (float), Bibliothek gegen TA-Lib und Tulip Indicators, Verhältnis zur schnelleren:"
  sed -n '/^Wertevergleich/,/^[0-9]* Routinen/p' "$out/ind.txt" | sed 's/^/  /'
  awk '/^IND/ { name = $2; n = $3; b[name, n] = $6; t[name, n] = $9; u[name, n] = $11; r[name, n] = $13
                if (!(name in seen)) { seen[name] = 1; order[++k] = name }
                if (!(n in ns)) { ns[n] = 1; laenge[++m] = n } }
       END {
         printf "  %-12s", "Routine"
         for (j = 1; j <= m; ++j) printf " | %8s Balken: Bib / TA-Lib / Tulip = Verh.", laenge[j]
         printf "\n"
         worst = 0
         for (i = 1; i <= k; ++i) {
           printf "  %-12s", order[i]
           for (j = 1; j <= m; ++j) {
             x = r[order[i], laenge[j]]; if (x > worst) { worst = x; wn = order[i] " " laenge[j] }
             printf " | %7.2f / %7.2f / %7.2f = %5.2f       ", b[order[i], laenge[j]], t[order[i], laenge[j]], u[order[i], laenge[j]], x
           }
           printf "\n"
         }
         printf "  größtes Verhältnis: %.2f (%s Balken)\n", worst, wn
       }' "$out/ind.txt"
  echo
fi

if hat kurse; then
  echo "Kursstraße (gespeicherte Kurse/s) und Übergabe-Wartezeit, je $sekunden s:"
  "$root/bench/quote_road.sh" "$runden" "$sekunden" 2>&1 | grep 'Wertpapiere (Median' | sed 's/^/  /'
  echo
fi

if hat chart; then
  gbench chart '^BM_ChartVollaufbauGegenReferenz/'
  echo "Chart aufbauen und zeichnen gegen Lesen + schlichte QPainter-Schleife:"
  for n in 1000 10000 100000; do
    name="BM_ChartVollaufbauGegenReferenz/$n/manual_time"
    p=$(median chart "$name" projekt_ms)
    r=$(median chart "$name" referenz_ms)
    v=$(median chart "$name" verhaeltnis)
    echo "  $n Balken: Projekt $(zahl "$p") ms, Referenz $(zahl "$r") ms, Verhältnis $(zahl "$v")"
  done
  echo
fi

if hat backtest; then
  gbench backtest '^BM_BacktestGegenSchleife/'
  echo "Ein Backtest gegen die schlichte Schleife der Regel (abwechselnd in einem Lauf):"
  for n in 10000 100000 1000000; do
    name="BM_BacktestGegenSchleife/$n/manual_time"
    p=$(median backtest "$name" projekt_ms)
    r=$(median backtest "$name" referenz_ms)
    rate=$(LC_ALL=C awk -v n="$n" -v t="$p" 'BEGIN { if (t > 0) printf "%.1f", n / t / 1e3; else print "-" }')
    echo "  $n Balken: Projekt $(zahl "$p" 3f) ms (${rate}M Balken/s), Referenz $(zahl "$r" 3f) ms, Verhältnis $(zahl "$(median backtest "$name" verhaeltnis)")"
  done
  echo
fi

if hat opti; then
  gbench opti '^BM_OptimiererGegenSchleifen/(EinThread|AlleKerne)/'
  echo "Optimierer, 1000 Kombinationen auf 1e5 Balken, gegen 1000 schlichte Schleifen auf ebenso vielen Threads (abwechselnd):"
  for art in EinThread AlleKerne; do
    name="BM_OptimiererGegenSchleifen/$art/iterations:3/manual_time"
    p=$(median opti "$name" projekt_s)
    r=$(median opti "$name" referenz_s)
    pc=$(median opti "$name" projekt_cpu_s)
    rc=$(median opti "$name" referenz_cpu_s)
    echo "  $art: Projekt $(zahl "$p" 3f) s ($(zahl "$pc" 3f) CPU-s), Referenz $(zahl "$r" 3f) s ($(zahl "$rc" 3f) CPU-s), Verhältnis $(zahl "$(median opti "$name" verhaeltnis)"), Werker $(zahl "$(median opti "$name" Werker)" 0f)"
  done
  e="BM_OptimiererGegenSchleifen/EinThread/iterations:3/manual_time"
  a="BM_OptimiererGegenSchleifen/AlleKerne/iterations:3/manual_time"
  echo "  Beschleunigung mit Werkern auf $(nproc) Kernen: Projekt $(verh "$(median opti "$e" projekt_s)" "$(median opti "$a" projekt_s)")x," \
    "schlichte Schleifen $(verh "$(median opti "$e" referenz_s)" "$(median opti "$a" referenz_s)")x;" \
    "CPU-Sekunden alle Kerne / ein Thread: Projekt $(verh "$(median opti "$a" projekt_cpu_s)" "$(median opti "$e" projekt_cpu_s)")," \
    "Schleifen $(verh "$(median opti "$a" referenz_cpu_s)" "$(median opti "$e" referenz_cpu_s)")"
  echo
fi

if hat formel; then
  gbench formel '^BM_TrendUndRsi/'
  echo "Formel (C>MOV(C,20,0)) AND (RSI(C,14)<30) gegen ihre schlichte C-Schleife (abwechselnd):"
  for host in tester chart; do
    for n in 10000 30000 100000 1000000; do
      name="BM_TrendUndRsi/$host/$n"
      echo "  $host, $n Balken: Projekt $(zahl "$(median formel "$name" projekt_us)" 1f) µs, Schleife $(zahl "$(median formel "$name" referenz_us)" 1f) µs, Verhältnis $(zahl "$(median formel "$name" verhaeltnis)")"
    done
  done
  echo
fi

if hat start; then
  ordner="$build/speed_table/start3000"
  mkdir -p "$build/speed_table"
  "$build/tools/startzeit/vx_startzeit" "$ordner" 3000 250 "$runden" >"$out/start.txt" 2>"$out/start.err" || {
    echo "vx_startzeit schlug fehl:" >&2
    tail -5 "$out/start.err" >&2
  }
  echo "Erster Start, 3000 Wertpapiere, gegen die dauerhafte Referenz je Wertpapier:"
  grep '^Median' "$out/start.txt" | sed 's/^/  /'
fi
