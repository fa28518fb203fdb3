#!/usr/bin/env bash
# The restart rounds at 1000 securities with both tick ring sizes, 20,000 and 250,000 ticks, side
# by side in <Ordner>/20000 and <Ordner>/250000 (a 250,000-tick folder takes about 8 GB with its
# gathered ticks), each with its log and at its end its table per moment. The environment of
# wochentag_runden.sh (BUILD_DIR, TIXMAIN, QVHAPL32, VX_SEED, ...) passes through.
# Aufruf: tools/ringcheck/runden_1000.sh <Ordner> [Runden, 21]
set -uo pipefail
ordner=$1 runden=${2:-21}
mkdir -p "$ordner"
export VX_SEED="${VX_SEED:-$$}"
pids=()
for ticks in 20000 250000; do
  mkdir -p "$ordner/$ticks"
  (
    beginn=$SECONDS
    VX_TICKS=$ticks "$(dirname "$0")/wochentag_runden.sh" "$ordner/$ticks" 1000 "$runden"
    s=$?
    echo "Dauer: $(( SECONDS - beginn )) s"
    exit $s
  ) > "$ordner/$ticks.log" 2>&1 &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
for ticks in 20000 250000; do
  echo "== $ticks Ticks je Ring"
  grep -v "^QStandardPaths" "$ordner/$ticks.log"
done
exit $status
