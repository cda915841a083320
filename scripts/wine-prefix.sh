#!/bin/bash
# Creates a quiet 64-bit Wine prefix with Japanese font substitutes at PREFIX, unless
# one is there already.   wine-prefix.sh PREFIX
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 1 ] || { echo "usage: wine-prefix.sh PREFIX" >&2; exit 2; }
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
stamp=$prefix/.morivo-prefix
if [ -f "$stamp" ] && cmp -s "$stamp" "$here/wine-fonts.reg"; then
    exit 0
fi
. "$here/wine-env.sh" "$prefix"

echo "wine-prefix: creating $prefix"
"$WINE" wineboot -i >/dev/null 2>&1 || true
# Desktop, Documents, ... are links to HOME: make them real folders, so that a copy
# of the prefix is whole and nothing is written outside it.
for link in "$prefix"/drive_c/users/*/*; do
    if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
done
# Debian's Wine does not look in its own font folder.
ln -sf /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/"
# regedit wants UTF-16LE with a byte-order mark and CRLF when names are not ASCII;
# imported only after the first boot, so that the boot under LANG does not overwrite them.
reg=$(mktemp --suffix=.reg)
trap 'rm -f "$reg"' EXIT
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$here/wine-fonts.reg" | sed 's/\x0a\x00/\x0d\x00\x0a\x00/g'; } >"$reg"
"$WINE" regedit /S "$("$WINE" winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1
# -k also writes the registry to disk.
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -w 2>/dev/null || true
cp "$here/wine-fonts.reg" "$stamp"
