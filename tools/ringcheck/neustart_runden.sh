#!/usr/bin/env bash
# Restart rounds on a demo folder: tixmain DEMO with the demo server at a quote every
# VX_DEMO_INTERVALL ms (default 200), ended after a while by kill -9 (art "kill") or SIGTERM
# (art "term"), and started again; at the end vx_ringpruefung checks every bar and tick. With
# VX_VERLAUF=1 the folder is the newcomer's demo with its history (vx_demofolder --verlauf).
# Aufruf: tools/ringcheck/neustart_runden.sh <Ordner> <Anzahl Wertpapiere> <Runden> <kill|term> [Sekunden je Runde]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${BUILD_DIR:-$root/build}"
ordner=$1 anzahl=$2 runden=$3 art=$4 sekunden=${5:-20}
mkdir -p "$ordner"
ordner=$(cd "$ordner" && pwd)
prog="$ordner/prog"
export QT_QPA_PLATFORM=offscreen VELTRAX_BUS_DIR="$ordner/bus" VELTRAX_LIB_DIR="$build/lib"
export VX_DEMO_INTERVALL="${VX_DEMO_INTERVALL:-200}"
verlauf=()
[ "${VX_VERLAUF:-0}" = 1 ] && verlauf=(--verlauf)
[ -d "$prog" ] || "$build/tools/demofolder/vx_demofolder" "${verlauf[@]}" "$prog" "$anzahl" >/dev/null
[ -e "$prog/qvhapl32" ] || ln -s "$build/apps/feedadapter/qvhapl32" "$prog/qvhapl32"
touch "$prog/logon.dat"
adapter=$(readlink -f "$build/apps/feedadapter/qvhapl32")
# The adapters started from this folder, by their own process ids.
source "$(dirname "$0")/adapter_ende.sh"
for r in $(seq 1 "$runden"); do
  (cd "$prog" && LD_PRELOAD="$build/tools/tickrate/libvx_demo_vollgas.so" exec "$build/tixmain/tixmain" DEMO \
     >/dev/null 2>&1) &
  pid=$!
  # A round lasts a random share of the given seconds, so the ends fall anywhere in a minute.
  sleep $(( sekunden / 2 + RANDOM % (sekunden / 2 + 1) ))
  if [ "$art" = kill ]; then
    kill -9 "$pid"
  else
    kill -TERM "$pid"
  fi
  wait "$pid" 2>/dev/null || true
  # After a kill the adapter lives on without its program, as it would; an orderly end ends it.
  [ "$art" = kill ] && adapter_ende
  echo "Runde $r: $art"
done
adapter_ende
"$build/tools/ringcheck/vx_ringpruefung" "$prog"
