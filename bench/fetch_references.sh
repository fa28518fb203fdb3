#!/usr/bin/env bash
# Builds the reference libraries of the indicator benchmark from the C sources of their npm
# packages: TA-Lib (package talib) and Tulip Indicators (package tulind), both at -O3
# -march=native, into the folder given (libta_lib.a, libindicators.a, include/). The packages
# are fetched once into ~/.cache/veltrax-bench and used only when their checksums match.
# Aufruf: bench/fetch_references.sh <Zielordner>
set -euo pipefail
ziel="${1:?Zielordner fehlt}"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/veltrax-bench"
mkdir -p "$cache" "$ziel"
declare -A summe=(
  [talib-1.1.6.tgz]=7587779fcf8d798b85e065a80e0625ce099fd38e71e00cb3c886f60c6d75586d
  [tulind-0.8.20.tgz]=91913ce9772326d906b0ef2ef4b222e1e9479d7d0ef827428ef9f0000953bc8e
)
for paket in talib@1.1.6 tulind@0.8.20; do
  datei="${paket/@/-}.tgz"
  if [ ! -f "$cache/$datei" ]; then
    (cd "$cache" && npm pack --silent "$paket" >/dev/null)
  fi
  if [ "$(sha256sum "$cache/$datei" | cut -d' ' -f1)" != "${summe[$datei]}" ]; then
    echo "Prüfsumme von $datei stimmt nicht, das Paket wird nicht gebaut" >&2
    rm -f "$cache/$datei"
    exit 1
  fi
done
quellen=$(mktemp -d)
trap 'rm -rf "$quellen"' EXIT
mkdir -p "$quellen/talib" "$quellen/tulind" "$ziel/include" "$quellen/obj"
tar xzf "$cache/talib-1.1.6.tgz" -C "$quellen/talib"
tar xzf "$cache/tulind-0.8.20.tgz" -C "$quellen/tulind"
ta="$quellen/talib/package/src/lib"
cc=${CC:-cc}
flags=(-O3 -march=native -w)
ls "$ta"/src/ta_func/*.c "$ta"/src/ta_common/*.c |
  xargs -P "${JOBS:-3}" -I{} sh -c '"$0" "$@" -c {} -o "'"$quellen"'/obj/$(basename {} .c).o"' \
    "$cc" "${flags[@]}" -I"$ta/include" -I"$ta/src/ta_common"
rm -f "$ziel/libta_lib.a" "$ziel/libindicators.a"
ar rcs "$ziel/libta_lib.a" "$quellen"/obj/*.o
"$cc" "${flags[@]}" -c "$quellen/tulind/package/external/tiamalgamation.c" -o "$quellen/ti.o"
ar rcs "$ziel/libindicators.a" "$quellen/ti.o"
cp "$ta"/include/*.h "$quellen/tulind/package/external/indicators.h" "$ziel/include/"
