# Sourced by the restart rounds scripts. adapter_prozesse lists the feed adapters started from
# the program folder $prog whose program is $adapter, by their own process ids, and no others;
# adapter_ende ends them.
adapter_prozesse() {
  for p in /proc/[0-9]*; do
    if [ "$(readlink "$p/exe" 2>/dev/null)" = "$adapter" ] && [ "$(readlink "$p/cwd" 2>/dev/null)" = "$prog" ]; then
      echo "${p#/proc/}"
    fi
  done
}
adapter_ende() {
  local p
  for p in $(adapter_prozesse); do kill -9 "$p" 2>/dev/null || true; done
}
