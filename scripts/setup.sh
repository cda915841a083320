#!/bin/bash
# Installs what both builds and the tests need on Debian 12, then builds libpng for
# mingw-w64 from Debian's own source package into build/deps/mingw.
# Everything is checked first, so a second run with everything present takes seconds.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps=$root/build/deps
prefix=$deps/mingw

packages=(
    # native build, tests, benchmarks, fuzzing
    g++ cmake ninja-build git pkg-config googletest libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    # windows build
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev
    # the image generator, built for this machine during the windows build
    libpng-dev zlib1g-dev
    # GUI tests and the run command
    wine64 xvfb fonts-wine fonts-noto-cjk fonts-ipafont-gothic locales
)

say() { echo "setup: $*"; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "setup: installing needs root; run this as root or install sudo" >&2
        exit 1
    fi
}

missing_packages() {
    local p status
    for p in "${packages[@]}"; do
        status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
        [ "$status" = "install ok installed" ] || echo "$p"
    done
}

apt_updated=0
apt_update() {
    [ $apt_updated -eq 1 ] && return
    as_root apt-get update -qq
    apt_updated=1
}

# apt-get source needs a deb-src entry; derive it from the configured deb entries.
ensure_deb_src() {
    if grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    say "adding deb-src entries"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        # The main archive's sources are enough; security mirrors often carry no sources.
        awk -v RS= -v ORS='\n\n' '!/security/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
            /etc/apt/sources.list.d/debian.sources |
            as_root tee /etc/apt/sources.list.d/morivo-deb-src.sources >/dev/null
    elif [ -f /etc/apt/sources.list ]; then
        grep -E '^deb ' /etc/apt/sources.list | grep -v security | sed 's/^deb /deb-src /' |
            as_root tee /etc/apt/sources.list.d/morivo-deb-src.list >/dev/null
    else
        echo "setup: no apt sources found to derive deb-src from" >&2
        exit 1
    fi
    apt_updated=0
}

install_packages() {
    local missing
    missing=$(missing_packages)
    [ -z "$missing" ] && return
    say "installing:" $missing
    apt_update
    # shellcheck disable=SC2086
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}

# Wine takes its code page (932) from LANG, so the Japanese locale must exist.
ensure_locale() {
    if locale -a 2>/dev/null | grep -qiE '^ja_JP\.utf-?8$'; then
        return
    fi
    say "generating ja_JP.UTF-8"
    if grep -qE '^# *ja_JP.UTF-8 UTF-8' /etc/locale.gen; then
        as_root sed -i -E 's/^# *(ja_JP.UTF-8 UTF-8)/\1/' /etc/locale.gen
    elif ! grep -qE '^ja_JP.UTF-8 UTF-8' /etc/locale.gen; then
        echo 'ja_JP.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    fi
    as_root locale-gen >/dev/null
}

build_libpng() {
    if [ -f "$prefix/lib/libpng.a" ] && [ -f "$prefix/include/png.h" ]; then
        return
    fi
    say "building libpng for mingw-w64 from the Debian source package"
    ensure_deb_src
    apt_update
    local src=$deps/src
    mkdir -p "$src"
    if ! ls -d "$src"/libpng1.6-*/ >/dev/null 2>&1; then
        (cd "$src" && apt-get source -qq libpng1.6 >/dev/null)
    fi
    local dir
    dir=$(ls -d "$src"/libpng1.6-*/ | head -n 1)
    rm -rf "$deps/libpng-build"
    cmake -S "$dir" -B "$deps/libpng-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DSKIP_INSTALL_PROGRAMS=ON -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
    cmake --build "$deps/libpng-build" >/dev/null
    cmake --install "$deps/libpng-build" >/dev/null
    # FindPNG looks for libpng.a as well as libpng16.a
    [ -f "$prefix/lib/libpng.a" ] || cp "$prefix/lib/libpng16.a" "$prefix/lib/libpng.a"
}

install_packages
ensure_locale
build_libpng
say "ready"
