#!/usr/bin/env bash
# Restart rounds on a weekday clock, whatever day it is: tixmain DEMO with the demo server at a
# quote every VX_DEMO_INTERVALL ms (default 200) runs under a time zone of its own that puts the
# programs on Monday 09:58 (a time zone file with any offset, as a POSIX zone stops at 25 hours).
# Each round ends by kill -9 or SIGTERM at a random second of a minute, about every fourth on the
# minute's end, and the next start comes in the same minute or, by moving the zone on, one to
# three minutes later; other rounds end at second 56-59 and start again at second 01, are killed
# while the start reads the rings, or killed while the orderly end writes its files; a round in
# the middle crosses the daily roll (kill -9 Monday 17:29:40, next start Tuesday 08:59:35) and
# the last one ends by SIGTERM. At the end vx_ringpruefung compares every closed bar of every
# ring with its ticks, and ringe_nachzaehlen.py does so from the ring files' bytes alone, also
# against every tick the rounds stored (gathered after each end), which a ring that went round
# no longer holds.
# Aufruf: tools/ringcheck/wochentag_runden.sh <Ordner> <Anzahl Wertpapiere> <Runden>
# BUILD_DIR (default build) names the programs; VX_SEED fixes the random choices; VX_TICKS sets
# the tick ring's size, so that a long series keeps every tick it checks.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${BUILD_DIR:-$root/build}"
ordner=$1 anzahl=$2 runden=$3
RANDOM=${VX_SEED:-$$}
mkdir -p "$ordner"
ordner=$(cd "$ordner" && pwd)
prog="$ordner/prog"
zone="$ordner/zeitzone"
export QT_QPA_PLATFORM=offscreen VELTRAX_BUS_DIR="$ordner/bus" VELTRAX_LIB_DIR="${VELTRAX_LIB_DIR:-$build/lib}"
export VX_DEMO_INTERVALL="${VX_DEMO_INTERVALL:-200}"
mkdir -p -m 700 "$VELTRAX_BUS_DIR"
tixmain="${TIXMAIN:-$build/tixmain/tixmain}"
adapterprog="${QVHAPL32:-$build/apps/feedadapter/qvhapl32}"
demofolder="${VX_DEMOFOLDER:-$build/tools/demofolder/vx_demofolder}"
vollgas="${VX_DEMO_VOLLGAS:-$build/tools/tickrate/libvx_demo_vollgas.so}"
pruefung="${VX_RINGPRUEFUNG:-$build/tools/ringcheck/vx_ringpruefung}"

# A version-1 time zone file without transitions: one local time type, UTC + versatz seconds.
zone_schreiben() {
  local v=$(( $1 & 0xffffffff ))
  local hex
  hex=$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(( v >> 24 & 255 )) $(( v >> 16 & 255 )) $(( v >> 8 & 255 )) $(( v & 255 )))
  {
    printf 'TZif'
    printf '\x00%.0s' $(seq 16)
    printf '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x04'
    printf "$hex"
    printf '\x00\x00VXT\x00'
  } > "$zone.neu"
  mv "$zone.neu" "$zone"
}
# The offset that shows the wall clock's present second as the local time ziel (a UTC text).
versatz_fuer() { echo $(( $(date -u -d "$1" +%s) - $(date -u +%s) )); }
# Seconds of the local minute now, with hundredths.
sekunde() { echo $(( ($(date +%s%N) / 10000000 + versatz * 100) % 6000 )); }
warte_bis_sekunde() {  # $1 hundredths of a second in the minute, at least $2 hundredths from now
  local ziel=$1 min=$2 jetzt rest
  jetzt=$(sekunde)
  rest=$(( (ziel - jetzt + 6000) % 6000 ))
  [ "$rest" -lt "$min" ] && rest=$(( rest + 6000 ))
  sleep "$(( rest / 100 )).$(printf '%02d' $(( rest % 100 )))"
}

montag=$(date -u -d "last monday" +%F)
versatz=$(( $(versatz_fuer "$montag 09:58:00") / 60 * 60 ))
zone_schreiben "$versatz"
export TZ="$zone"
if [ ! -d "$prog" ]; then
  ticks=()
  [ -n "${VX_TICKS:-}" ] && ticks=(--ticks "$VX_TICKS")
  "$demofolder" "${ticks[@]}" "$prog" "$anzahl" >/dev/null
  ln -s "$adapterprog" "$prog/qvhapl32"
  touch "$prog/logon.dat"
fi
adapter=$(readlink -f "$adapterprog")
# The adapters started from this folder, by their own process ids.
source "$(dirname "$0")/adapter_ende.sh"
log_zeilen() {
  local n
  n=$(grep -c -e "Ohne MT" -e "Mit MT" "$prog/Tix32.Log" 2>/dev/null || true)
  echo "${n:-0}"
}

# Every tick ever stored, gathered after each end, for the second checker: a ring that goes
# round across the rounds no longer holds the day its day bar must be made of.
archiv="$ordner/archiv"
nachzaehlen="$(dirname "$0")/ringe_nachzaehlen.py"
python3 "$nachzaehlen" --sammeln "$prog" "$archiv"

rollrunde=$(( runden / 2 ))
for r in $(seq 1 "$runden"); do
  art=kill
  [ $(( RANDOM % 4 )) = 0 ] && art=term
  [ "$r" = "$runden" ] && art=term
  vorher=$(log_zeilen)
  if [ "$r" = "$rollrunde" ]; then
    # Monday 17:29:10, and the end at 17:29:40.
    adapter_ende
    warte_bis_sekunde 1000 0
    versatz=$(( $(versatz_fuer "$montag 17:29:00") / 60 * 60 ))
    zone_schreiben "$versatz"
  fi
  (cd "$prog" && LD_PRELOAD="$vollgas" exec "$tixmain" DEMO >/dev/null 2>&1) &
  pid=$!
  # The moment of the end: inside the minute, on its end, at second 56-59 with the next start at
  # second 01, while the start reads the rings, or while the orderly end writes.
  moment=innen
  wahl=$(( RANDOM % 6 ))
  [ "$r" != "$rollrunde" ] && [ "$r" != "$runden" ] && case $wahl in
    1) moment=minutenende ;;
    2) moment=sekunde56 ;;
    3) moment=ringlesen; art=kill ;;
    4) moment=endeschreiben; art=term ;;
  esac
  if [ "$moment" = ringlesen ]; then
    # The start reads the rings before the retrieval asks the adapter for quotes.
    sleep "0.$(( 2 + RANDOM % 8 ))"
    ende=$(( $(sekunde) ))
  else
    # The retrieval runs once the adapter was told its market-depth wish; some quotes come then.
    for _ in $(seq 600); do [ "$(log_zeilen)" -gt "$vorher" ] && break; sleep 0.1; done
    sleep 2
    if [ "$r" = "$rollrunde" ]; then
      art=kill; ende=4000
    elif [ "$moment" = minutenende ]; then
      ende=$(( 5980 + RANDOM % 40 ))
    elif [ "$moment" = sekunde56 ]; then
      ende=$(( 5600 + RANDOM % 400 ))
    else
      ende=$(( 300 + RANDOM % 5400 ))
    fi
    warte_bis_sekunde $(( ende % 6000 )) 300
  fi
  if [ "$art" = kill ]; then kill -9 "$pid"; else kill -TERM "$pid"; fi
  endezeit=$(date '+%a %H:%M:%S')
  if [ "$moment" = endeschreiben ]; then
    # The orderly end is killed while it writes its files.
    sleep "0.$(( 1 + RANDOM % 9 ))"
    kill -9 "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
  [ "$moment" = sekunde56 ] && warte_bis_sekunde 100 0
  weiter="gleiche Minute"
  if [ "$r" = "$rollrunde" ]; then
    adapter_ende
    versatz=$(( $(versatz_fuer "$(date -u -d "$montag + 1 day" +%F) 08:59:00") / 60 * 60 ))
    zone_schreiben "$versatz"
    weiter="nächster Tag"
  elif [ $(( RANDOM % 2 )) = 0 ]; then
    # A later minute: the zone moves on, so the adapter of the old time goes.
    adapter_ende
    spaeter=$(( 1 + RANDOM % 3 ))
    versatz=$(( versatz + 60 * spaeter ))
    zone_schreiben "$versatz"
    weiter="$spaeter Minute(n) später"
  fi
  [ "$art" = term ] && adapter_ende
  python3 "$nachzaehlen" --sammeln "$prog" "$archiv"
  echo "Runde $r: $art bei Sekunde $(( ende % 6000 / 100 )) ($moment, Ende $endezeit), Neustart: $weiter"
done
adapter_ende
status=0
"$pruefung" "$prog" || status=1
# The second opinion, from the ring files' bytes alone: against the ticks the rings hold, then
# against every tick stored in the rounds.
python3 "$nachzaehlen" "$prog" || status=1
python3 "$nachzaehlen" "$prog" --archiv "$archiv" || status=1
exit $status
