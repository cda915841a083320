#!/bin/bash
# Runs a Windows program headless: a fresh copy of the project's test prefix, a private
# Xvfb display, a time limit, and every Wine process of the run stopped at the end.
#   wine-run.sh TIMEOUT_SECONDS PROGRAM.exe [ARGS...]  -> the program's exit code
#   (124 when the time ran out, 125 when the display could not be started)
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
[ $# -ge 2 ] || { echo "usage: wine-run.sh TIMEOUT PROGRAM.exe [ARGS...]" >&2; exit 2; }
limit=$1
shift

template=$root/build/wine/template
mkdir -p "$root/build/wine"
# Runs started together wait for one another while the template is made.
flock "$root/build/wine/.template.lock" "$here/wine-prefix.sh" "$template" || exit 1
# One prefix per run: wineserver -k stops every process of a prefix, and tests leave
# their data folders behind.
run=$(mktemp -d "$root/build/wine/run.XXXXXX")
cp -a --reflink=auto "$template/." "$run/prefix"
. "$here/wine-env.sh" "$run/prefix"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$run/display" 2>"$run/xvfb.log" &
xvfb=$!
cleanup() {
    "$WINESERVER" -k 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -rf "$run" "$run/prefix.home"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
for _ in $(seq 200); do [ -s "$run/display" ] && break; sleep 0.05; done
if [ ! -s "$run/display" ]; then
    echo "wine-run: Xvfb did not start" >&2
    cat "$run/xvfb.log" >&2
    exit 125
fi
export DISPLAY=:$(cat "$run/display")

# Start the server and its services first, with their output away from ours: services
# that inherit our pipe keep it open and slow every run down.
"$WINESERVER" -p >/dev/null 2>&1
"$WINE" wineboot >/dev/null 2>&1 </dev/null

timeout -k 5 "$limit" "$WINE" "$@" </dev/null
