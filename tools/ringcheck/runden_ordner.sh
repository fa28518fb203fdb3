# Sourced by the demo runs with ordner and build set: the run's folders, a private bus and the
# programs, each of which the caller's environment may name instead.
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
