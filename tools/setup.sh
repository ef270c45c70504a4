#!/usr/bin/env bash
# Installs every Debian package that building, testing and benchmarking Sinewhorl needs.
# Safe to run repeatedly: packages already present are skipped by apt.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang-format git
  # JUCE from Debian and what its modules link against
  juce-modules-source
  libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev libxinerama-dev libxrandr-dev
  libxcursor-dev libxrender-dev libxcomposite-dev libjpeg-dev libpng-dev zlib1g-dev
  # decoding the user's GIF theme pictures safely
  libgif-dev
  libflac-dev libvorbis-dev libogg-dev libasound2-dev
  # the compressors the benchmark compares with (JUCE's own LV2 hosting loads them)
  lsp-plugins-lv2 calf-plugins zam-plugins x42-plugins
  # reading untrusted XML (linked statically into the plug-in)
  libexpat1-dev
  # tests
  libgtest-dev googletest xvfb xauth xdotool valgrind python3
  # the embedded display font; the scripts and the handwriting of the themes' pictures
  fonts-jetbrains-mono fonts-noto-core fonts-breip
  # regenerating the polynomial coefficients of engine/VectorMath.h
  python3-mpmath
  # the fuzz targets: clang with libFuzzer and the sanitizer runtimes
  clang-14 libclang-rt-14-dev
  # a real DAW for the end-to-end test
  ardour
  # the 64-bit Windows module: cross compiler, zlib for it, Wine to run its checks, and what
  # `apt-get source` needs to unpack the image libraries' sources (tools/mingw-deps.sh)
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev wine wine64 dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# --- The Windows module's image libraries -------------------------------------------------------
# libpng, libjpeg, giflib and expat are built for MinGW from Debian's source packages, which apt
# offers only through deb-src entries: add those for the machine's own Debian sources when apt has
# none.
if ! apt-cache showsrc libpng1.6 2>/dev/null | grep -q '^Version:'; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  deb_src=/etc/apt/sources.list.d/sinewhorl-deb-src
  for list in /etc/apt/sources.list.d/*.sources; do
    if [ -f "$list" ] && [ "$list" != "$deb_src.sources" ]; then
      sed 's/^Types:.*$/Types: deb-src/' "$list"
      echo
    fi
  done | $SUDO tee "$deb_src.sources" >/dev/null
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $SUDO tee "$deb_src.list" >/dev/null
  fi
  $SUDO apt-get update -q
fi
# Built once per source version and kept outside the work tree (see the script).
bash "$(dirname "$0")/mingw-deps.sh" >/dev/null
