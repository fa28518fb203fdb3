#!/usr/bin/env bash
# Restart rounds on a weekday clock, whatever day it is: tixmain DEMO with the demo server at a
# quote every VX_DEMO_INTERVALL ms (default 200) runs under a time zone of its own that puts the
# programs on Monday 09:58 (a time zone file with any offset, as a POSIX zone stops at 25 hours).
# Each round ends at one moment of a plan that takes every moment once before any again: kill -9
# or SIGTERM at a random second inside a minute, on the minute's end, at second 56-59 with the
# next start at second 01, kill -9 while the start reads the rings, kill -9 while the orderly
# end writes its files, two ends in one minute, SIGTERM at second 59.0-59.9 so that the end runs
# past the minute's end, kill -9 followed by a run with the clock ten minutes back (ended in
# order after some seconds) before the next start with the right clock, or a SIGSTOP of tixmain
# or of the adapter for VX_PAUSE seconds (default 30) and SIGCONT before the end; the next start comes in the same
# minute or, by moving the zone on, one to three minutes later. Two rounds cross the daily roll
# (kill -9 at 17:29:40, next start 08:59 of the next day; one with fewer than six rounds) and the
# last one ends by SIGTERM. Each moment's span (from the end or pause to two seconds after the
# next run was fed) goes to momente.txt. At the end vx_ringpruefung compares every closed bar
# of every ring with its ticks, and ringe_nachzaehlen.py does so from the ring files' bytes
# alone, also against every tick the rounds stored (gathered after each end), which a ring that
# went round no longer holds; runden_tafel.py then counts the bars of each checker per moment
# whose span they touch. With 21 rounds each moment occurs at least twice.
# Aufruf: tools/ringcheck/wochentag_runden.sh <Ordner> <Anzahl Wertpapiere> <Runden>
# BUILD_DIR (default build) names the programs; VX_SEED fixes the random choices; VX_TICKS sets
# the tick ring's size, so that a long series keeps every tick it checks.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${BUILD_DIR:-$root/build}"
ordner=$1 anzahl=$2 runden=$3
RANDOM=${VX_SEED:-$$}
source "$(dirname "$0")/runden_ordner.sh"
pruefung="${VX_RINGPRUEFUNG:-$build/tools/ringcheck/vx_ringpruefung}"

source "$(dirname "$0")/wochentag_uhr.sh"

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

# The moments, one a line "key;from;to" in local day numbers: from the end (or the pause) on to
# two seconds after the next run was fed, so that the bars the start closed or took up lie in it.
momente="$ordner/momente.txt"
: > "$momente"
offen=()
moment_ab() { offen+=("$1;$(lokal_jetzt)"); }
momente_zu() {
  local bis m
  bis=$(lokal_jetzt)
  for m in "${offen[@]}"; do echo "$m;$bis" >> "$momente"; done
  offen=()
}
starte() {
  vorher=$(log_zeilen)
  (cd "$prog" && LD_PRELOAD="$vollgas" exec "$tixmain" DEMO >/dev/null 2>&1) &
  pid=$!
}
# The retrieval runs once the adapter was told its market-depth wish; some quotes come then.
gefuettert() {
  for _ in $(seq 600); do [ "$(log_zeilen)" -gt "$vorher" ] && break; sleep 0.1; done
  sleep 2
  momente_zu
}
beende() {  # $1 kill or term
  # A program that ended by itself (after a pause) is named by the round, not fatal to the rounds.
  if [ "$1" = kill ]; then kill -9 "$pid" 2>/dev/null; else kill -TERM "$pid" 2>/dev/null; fi || echo "tixmain lief nicht mehr" >&2
}
# The demo folder's day of the rounds (Monday, after a roll the next day) at the time hh:mm.
tag=0
# The wall clock's present second is kept, so that the local minute is the one asked for.
stelle_uhr() { versatz=$(versatz_fuer "$(date -u -d "$montag + $tag day" +%F) $1:$(date -u +%S)"); zone_schreiben "$versatz"; }
pause_sekunden=${VX_PAUSE:-30}

# Each moment of the plan occurs once before any occurs again; two rounds cross the daily roll
# (one with fewer than six rounds) and the last one ends by SIGTERM.
plan=(innen_kill innen_term minutenende sekunde56 ringlesen endeschreiben zweimal spaetes_ende uhr_zurueck pause_tix pause_adapter)
for i in $(seq $(( ${#plan[@]} - 1 )) -1 1); do
  j=$(( RANDOM % (i + 1) ))
  x=${plan[$i]}
  plan[$i]=${plan[$j]}
  plan[$j]=$x
done
rollen=" $(( runden / 2 )) "
[ "$runden" -ge 6 ] && rollen=" $(( runden / 3 )) $(( 2 * runden / 3 )) "
n=0
moment_ab erststart
for r in $(seq 1 "$runden"); do
  if [[ "$rollen" == *" $r "* ]]; then
    moment=tageswechsel
  elif [ "$r" = "$runden" ]; then
    moment=schluss
  else
    moment=${plan[$(( n % ${#plan[@]} ))]}
    n=$(( n + 1 ))
  fi
  art=kill
  case $moment in
    innen_term|endeschreiben|schluss|spaetes_ende) art=term ;;
    minutenende|sekunde56|zweimal) [ $(( RANDOM % 2 )) = 0 ] && art=term ;;
  esac
  if [ "$moment" = tageswechsel ]; then
    # 17:29:10 of the day, and the end at 17:29:40.
    adapter_ende
    warte_bis_sekunde 1000 0
    stelle_uhr 17:29
  fi
  starte
  if [ "$moment" = ringlesen ]; then
    # The start reads the rings before the retrieval asks the adapter for quotes.
    sleep "0.$(( 2 + RANDOM % 8 ))"
    ende=$(sekunde)
  else
    gefuettert
    case $moment in
      pause_tix|pause_adapter)
        # A pause of the program or of the adapter (a suspended laptop), then on to an end.
        ziel=$pid
        [ "$moment" = pause_adapter ] && ziel=$(adapter_prozesse | head -1)
        moment_ab "$moment"
        kill -STOP "$ziel"
        sleep "$pause_sekunden"
        kill -CONT "$ziel"
        sleep 3
        momente_zu
        if ! kill -0 "$pid" 2>/dev/null; then echo "Runde $r: tixmain nach der Pause nicht mehr da" >&2; fi
        ;;
      zweimal)
        # Two ends in one minute: an orderly one early in it, the start at once, and a second end
        # a few seconds after its quotes came.
        warte_bis_sekunde $(( 300 + RANDOM % 1200 )) 300
        moment_ab "$moment"
        kill -TERM "$pid"
        wait "$pid" 2>/dev/null || true
        adapter_ende
        starte
        for _ in $(seq 600); do [ "$(log_zeilen)" -gt "$vorher" ] && break; sleep 0.1; done
        sleep "$(( 1 + RANDOM % 3 )).$(( RANDOM % 10 ))"
        ;;
    esac
    case $moment in
      tageswechsel) art=kill; ende=4000 ;;
      minutenende) ende=$(( 5980 + RANDOM % 40 )) ;;
      sekunde56) ende=$(( 5600 + RANDOM % 400 )) ;;
      spaetes_ende) ende=$(( 5900 + RANDOM % 90 )) ;;
      zweimal) ende=$(sekunde) ;;
      *) ende=$(( 300 + RANDOM % 5400 )) ;;
    esac
    [ "$moment" = zweimal ] || warte_bis_sekunde $(( ende % 6000 )) 300
  fi
  # A pause round ends as a round inside a minute does.
  case $moment in
    zweimal|schluss) ;;
    pause_tix|pause_adapter) moment_ab "innen_$art" ;;
    *) moment_ab "$moment" ;;
  esac
  beende "$art"
  endezeit=$(date '+%a %H:%M:%S')
  if [ "$moment" = endeschreiben ]; then
    # The orderly end is killed while it writes its files.
    sleep "0.$(( 1 + RANDOM % 9 ))"
    kill -9 "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
  [ "$moment" = sekunde56 ] && warte_bis_sekunde 100 0
  if [ "$moment" = uhr_zurueck ]; then
    # A run with the clock ten minutes back, fed and ended in order some seconds later; the
    # moment goes on to the next run with the right clock.
    adapter_ende
    richtig=$versatz
    versatz=$(( versatz - 600 ))
    zone_schreiben "$versatz"
    starte
    for _ in $(seq 600); do [ "$(log_zeilen)" -gt "$vorher" ] && break; sleep 0.1; done
    sleep "$(( 5 + RANDOM % 8 ))"
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    adapter_ende
    versatz=$richtig
    zone_schreiben "$versatz"
  fi
  weiter="gleiche Minute"
  if [ "$moment" = tageswechsel ]; then
    adapter_ende
    tag=$(( tag + 1 ))
    stelle_uhr 08:59
    weiter="nächster Tag"
  elif [ "$moment" = schluss ]; then
    weiter="keiner"
  elif [ "$moment" != zweimal ] && [ "$moment" != sekunde56 ] && [ "$moment" != spaetes_ende ] && [ $(( RANDOM % 2 )) = 0 ]; then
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
"$pruefung" "$prog" --balken "$ordner/balken_pruefung.txt" || status=1
# The second opinion, from the ring files' bytes alone: against the ticks the rings hold, then
# against every tick stored in the rounds.
python3 "$nachzaehlen" "$prog" --balken "$ordner/balken_ring.txt" || status=1
python3 "$nachzaehlen" "$prog" --archiv "$archiv" --balken "$ordner/balken_archiv.txt" || status=1
# The bars per moment of the rounds, by all three.
python3 "$(dirname "$0")/runden_tafel.py" "$momente" "vx_ringpruefung=$ordner/balken_pruefung.txt" \
  "Ring=$ordner/balken_ring.txt" "alle Ticks=$ordner/balken_archiv.txt" || status=1
exit $status
