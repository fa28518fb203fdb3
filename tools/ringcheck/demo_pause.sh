#!/usr/bin/env bash
# A pause on the demo road as a suspended laptop makes it: tixmain DEMO with the demo server at a
# quote every VX_DEMO_INTERVALL ms (default 200), on Monday 10:00 of a time zone of its own, is
# fed, then tixmain or the adapter gets SIGSTOP, the given seconds later SIGCONT; the script
# waits until every security has stored a tick after the pause (at most two minutes) and half a
# minute more, ends tixmain in order and names what it found: both programs alive after the
# pause, securities that stored nothing after it, quotes the intake got behind newer ones of
# their security, and per security the ticks that carry the volume of several quotes or a
# day's volume (pause_ticks.py). Exit code 1 when any of these is found.
# Aufruf: tools/ringcheck/demo_pause.sh <Ordner> <Anzahl Wertpapiere> <tixmain|qvhapl32> <Sekunden>
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${BUILD_DIR:-$root/build}"
ordner=$1 anzahl=$2 wer=$3 sekunden=$4
case $wer in tixmain|qvhapl32) ;; *) echo "Aufruf: demo_pause.sh <Ordner> <Anzahl> <tixmain|qvhapl32> <Sekunden>" >&2; exit 2 ;; esac
source "$(dirname "$0")/runden_ordner.sh"
source "$(dirname "$0")/wochentag_uhr.sh"
source "$(dirname "$0")/adapter_ende.sh"

versatz=$(( $(versatz_fuer "$(date -u -d "last monday" +%F) 10:00:00") / 60 * 60 ))
zone_schreiben "$versatz"
export TZ="$zone"
if [ ! -d "$prog" ]; then
  "$demofolder" "$prog" "$anzahl" >/dev/null
  ln -s "$adapterprog" "$prog/qvhapl32"
  touch "$prog/logon.dat"
fi
adapter=$(readlink -f "$adapterprog")
log_zeilen() {
  local n
  n=$(grep -c -e "Ohne MT" -e "Mit MT" "$prog/Tix32.Log" 2>/dev/null || true)
  echo "${n:-0}"
}
laeuft() { kill -0 "$1" 2>/dev/null && [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ]; }
zeilen_vorher() { grep -c -e "$1" "$prog/Tix32.Log" 2>/dev/null || true; }
# The intake's line for a quote that came behind a newer one of its security.
hinter="^Padd2:[0-9:]* !!![^#]"

beginn=$(lokal_jetzt)
vorher=$(log_zeilen)
(cd "$prog" && LD_PRELOAD="$vollgas" exec "$tixmain" DEMO >/dev/null 2>&1) &
pid=$!
for _ in $(seq 600); do [ "$(log_zeilen)" -gt "$vorher" ] && break; sleep 0.1; done
sleep 10
ende_vorher=$(zeilen_vorher "Sichere alle Ordner")
stille_vorher=$(zeilen_vorher "Keine Kurse seit")
hinter_vorher=$(zeilen_vorher "$hinter")
ziel=$pid
[ "$wer" = qvhapl32 ] && ziel=$(adapter_prozesse | head -1)
adapterpid=$(adapter_prozesse | head -1)
von=$(lokal_jetzt)
kill -STOP "$ziel"
sleep "$sekunden"
kill -CONT "$ziel"
bis=$(lokal_jetzt)
befund=0
# Every security stores again: the ticks after the pause, looked at until all have one.
nachher=1
for _ in $(seq 120); do
  if python3 "$(dirname "$0")/pause_ticks.py" "$prog" "$beginn" "$von" "$bis" --alle-wieder >/dev/null; then nachher=0; break; fi
  sleep 1
done
# Then half a minute more, so that what follows the catching up is seen too.
sleep 30
laeuft "$pid" && tix_da=ja || tix_da=nein
# A pause of the adapter past the feed restart's time rightly has tixmain start a new one.
if laeuft "$adapterpid"; then adapter_da=ja; elif [ -n "$(adapter_prozesse)" ]; then adapter_da="ja, neu gestartet"; else adapter_da=nein; fi
ende_nachher=$(zeilen_vorher "Sichere alle Ordner")
stille_nachher=$(zeilen_vorher "Keine Kurse seit")
hinter_nachher=$(zeilen_vorher "$hinter")
echo "Pause von $wer, $sekunden s: tixmain läuft danach: $tix_da, qvhapl32 läuft danach: $adapter_da"
echo "Geordnete Enden während der Pause: $(( ende_nachher - ende_vorher )), Meldungen stiller Kurse: $(( stille_nachher - stille_vorher )), Kurse hinter neueren: $(( hinter_nachher - hinter_vorher ))"
[ "$tix_da" = ja ] && [ "$adapter_da" != nein ] && [ "$nachher" = 0 ] || befund=1
[ "$(( ende_nachher - ende_vorher ))" = 0 ] && [ "$(( hinter_nachher - hinter_vorher ))" = 0 ] || befund=1
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
adapter_ende
python3 "$(dirname "$0")/pause_ticks.py" "$prog" "$beginn" "$von" "$bis" || befund=1
exit $befund
