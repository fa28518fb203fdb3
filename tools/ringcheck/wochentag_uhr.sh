# Sourced by the demo scripts: a weekday clock of their own whatever day it is. zone_schreiben
# writes the time zone file $zone for UTC + the given seconds, versatz_fuer gives the offset
# that shows the wall clock's present second as a local time, and the rest read the local clock
# of offset $versatz.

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
# The local time now as the program stamps its ticks: a day number with the time as its fraction.
lokal_jetzt() { awk -v t="$(date +%s.%N)" -v v="$versatz" 'BEGIN { printf "%.10f", (t + v) / 86400 + 25569 }'; }
