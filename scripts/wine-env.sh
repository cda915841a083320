# Sourced by the Wine scripts: one environment for every Wine process of the project.
# Usage: . wine-env.sh PREFIX   (PREFIX must be an absolute path)
export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
# Japanese code page 932 and a fixed locale: Wine rewrites font substitutes when LANG changes.
export LANG=ja_JP.UTF-8 LC_ALL=
# No Mono/Gecko prompts, no desktop entries in the user's menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The prefix's Desktop/Documents links point at HOME: keep them out of the real one.
export HOME=$1.home
mkdir -p "$HOME"
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
