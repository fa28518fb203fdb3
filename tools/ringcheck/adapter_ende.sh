# Sourced by the restart rounds scripts. adapter_ende ends the feed adapters started from the
# program folder $prog whose program is $adapter, by their own process ids, and no others.
adapter_ende() {
  for p in /proc/[0-9]*; do
    if [ "$(readlink "$p/exe" 2>/dev/null)" = "$adapter" ] && [ "$(readlink "$p/cwd" 2>/dev/null)" = "$prog" ]; then
      kill -9 "${p#/proc/}" 2>/dev/null || true
    fi
  done
}
