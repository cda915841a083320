#!/bin/bash
# Builds Morivo.exe and starts it under Wine in a window on your display, with the
# project's own Wine prefix (build/wine/user; your games stay there between runs).
#   scripts/run.sh [ARGUMENT]   (a record file, LOCALE=..., MODE=MAINTENANCE)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
cd "$root"

if [ -z "${DISPLAY:-}" ]; then
    echo "run: no DISPLAY; start this from a graphical session (or use scripts/test.sh)" >&2
    exit 1
fi

"$here/setup.sh"
cmake --preset windows >/dev/null
cmake --build --preset windows --target Morivo

prefix=$root/build/wine/user
"$here/wine-prefix.sh" "$prefix"
. "$here/wine-env.sh" "$prefix"
trap '"$WINESERVER" -k 2>/dev/null || true' EXIT
set +e
"$WINE" "$root/build/windows/Morivo.exe" "$@"
code=$?
set -e
echo "run: Morivo ended with exit code $code"
exit $code
