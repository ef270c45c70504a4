#!/usr/bin/env bash
# The C libraries the Windows module links, built for MinGW-w64 from Debian's own source packages:
# the image libraries behind the framework's decoders and our own (Debian's framework package
# leaves out the copies of libpng and libjpeg it normally bundles), giflib for GIF pictures, and
# expat for untrusted XML. Debian ships none of them for MinGW (zlib comes from
# libz-mingw-w64-dev). All are static archives: the module needs no DLL of them.
#
#   tools/mingw-deps.sh            builds them unless a matching build is cached; prints its prefix
#   tools/mingw-deps.sh --prefix   only prints the prefix a matching build has or would have
#
# The build is cached outside the work tree, like ccache's, so fresh clones on the same machine
# (CI's) reuse it. Its folder is named by a hash of everything that shapes it: this script, the
# toolchain file, the compiler's version and the source versions apt offers. A security update of
# a source package therefore yields a new build.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(libpng1.6 libjpeg-turbo giflib expat)
toolchain="$PWD/cmake/toolchain-mingw-w64-x86_64.cmake"
compiler=x86_64-w64-mingw32-g++-posix
c_compiler=x86_64-w64-mingw32-gcc-posix
archiver=x86_64-w64-mingw32-ar
cache_root="${SINEWHORL_MINGW_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sinewhorl/mingw-deps}"

# Every source version apt knows of, newest first.
source_versions() {
  apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u -r -V
}

cache_key() {
  {
    cat "$0" "$toolchain"
    "$compiler" --version | head -1
    for p in "${packages[@]}"; do
      echo "$p $(source_versions "$p" | tr '\n' ' ')"
    done
  } | sha256sum | cut -c1-16
}

for p in "${packages[@]}"; do
  if [ -z "$(source_versions "$p")" ]; then
    echo "mingw-deps: apt knows no source package $p; run tools/setup.sh (it enables deb-src)" >&2
    exit 1
  fi
done

prefix="$cache_root/$(cache_key)"
if [ "${1:-}" = "--prefix" ] || [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/sinewhorl-mingw-deps.XXXXXX")"
trap 'rm -rf "$work"' EXIT
staging="$work/prefix"
jobs="$(nproc)"

# The newest version that the mirror serves: a version listed by a security suite is sometimes
# not (yet) downloadable, and the release's own version is then taken.
fetch_source() {
  local package="$1" version
  for version in $(source_versions "$package"); do
    if (cd "$work" && apt-get source -q -o APT::Sandbox::User=root "$package=$version" >"$work/fetch-$package.log" 2>&1); then
      echo "mingw-deps: $package $version" >&2
      echo "$package $version" >>"$staging/versions.txt"
      return 0
    fi
  done
  cat "$work/fetch-$package.log" >&2
  echo "mingw-deps: no source version of $package could be fetched" >&2
  return 1
}

cross_configure() {
  local source="$1" build="$2"
  shift 2
  cmake -S "$source" -B "$build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$staging" \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    "$@" >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log" >&2
    return 1
  }
}

cross_build_and_install() {
  local build="$1"
  cmake --build "$build" --parallel "$jobs" >"$build.build.log" 2>&1 || {
    tail -50 "$build.build.log" >&2
    return 1
  }
  cmake --install "$build" >/dev/null
}

cross_cmake() {
  cross_configure "$@"
  cross_build_and_install "$2"
}

mkdir -p "$staging/include" "$staging/lib"
for p in "${packages[@]}"; do fetch_source "$p"; done

zlib_root="/usr/x86_64-w64-mingw32"
cross_cmake "$(echo "$work"/libpng1.6-*/)" "$work/png-build" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_INCLUDE_DIR="$zlib_root/include" -DZLIB_LIBRARY="$zlib_root/lib/libz.a"

jpeg_source="$(echo "$work"/libjpeg-turbo-*/)"
cross_cmake "$jpeg_source" "$work/jpeg-build" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF

# The framework's JPEG reader includes jpeglib.h with JPEG_INTERNALS defined, which pulls in
# jpegint.h; the library does not install that header.
cp "$jpeg_source/jpegint.h" "$staging/include/"

# The framework includes jpeglib.h inside a namespace of its own after <windows.h>, and names
# that namespace's `boolean`. The Windows jconfig.h declares `boolean` only when rpcndr.h has not
# declared it already (at global scope), which leaves the namespace without one. Declaring it
# unconditionally gives the same type (unsigned char) in both scopes, so the library's ABI is
# unchanged.
sed -i '/^#ifndef __RPCNDR_H__/,/^#endif/{/^#/d}' "$staging/include/jconfig.h"
grep -q '^typedef unsigned char boolean;' "$staging/include/jconfig.h" && ! grep -q __RPCNDR_H__ "$staging/include/jconfig.h" || {
  echo "mingw-deps: jconfig.h has no boolean typedef to adjust" >&2
  exit 1
}

# giflib's own makefile builds the static library alone, with the cross tools in place of the
# host's.
gif_source="$(echo "$work"/giflib-*/)"
make -C "$gif_source" -j "$jobs" CC="$c_compiler" AR="$archiver" OFLAGS=-O2 libgif.a \
  >"$work/gif-build.log" 2>&1 || {
  tail -50 "$work/gif-build.log" >&2
  exit 1
}
cp "$gif_source/gif_lib.h" "$staging/include/"
cp "$gif_source/libgif.a" "$staging/lib/"

# Debian's security fixes for expat test `XML_DTD == 1`, as the autotools build defines it, while
# the CMake build's configuration header defines the name with no value, which fails to compile.
# The same feature set as Debian's own build (DTD and namespaces on) with the value given.
expat_build="$work/expat-build"
expat_options=(-DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF
  -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF -DEXPAT_DTD=ON -DEXPAT_NS=ON)
cross_configure "$(echo "$work"/expat-*/expat/)" "$expat_build" "${expat_options[@]}"
sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$expat_build/expat_config.h"
grep -qx '#define XML_DTD 1' "$expat_build/expat_config.h" || {
  echo "mingw-deps: expat_config.h does not enable XML_DTD as expected" >&2
  exit 1
}
cross_build_and_install "$expat_build"

rm -rf "$staging/share" "$staging/bin" "$staging/lib/pkgconfig" "$staging/lib/cmake" "$staging/lib/libpng"
rm -f "$staging/include/expat_config.h"
# Moved into place whole, so that a build cut short leaves no folder that looks complete.
touch "$staging/.complete"
mkdir -p "$cache_root"
rm -rf "$prefix" "$prefix.partial"
cp -r "$staging" "$prefix.partial"
mv -T "$prefix.partial" "$prefix"
echo "$prefix"
