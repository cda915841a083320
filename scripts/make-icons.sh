#!/bin/bash
# Rebuilds resources/icons/*.ico from the generator beside them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$root/build/tools"
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Wshadow -Werror \
    "$root/resources/icons/make_icons.cpp" -o "$root/build/tools/make_icons"
"$root/build/tools/make_icons" "$root/resources/icons"
