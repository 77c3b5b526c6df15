#!/usr/bin/env bash
# Builds the web libraries: build.sh WORK PREFIX JOBS TARBALL... unpacks the tarballs into WORK,
# compiles them with emscripten and installs them into PREFIX (made only once all succeeded).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$1 libs=$2 jobs=$3
shift 3
tarballs=("$@")

rm -rf "$work" "$libs.partial"
mkdir -p "$work/src"
for t in "${tarballs[@]}"; do tar -xf "$t" -C "$work/src"; done
emcmake cmake -S "$here" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSOURCES="$work/src" -DCMAKE_INSTALL_PREFIX="$libs.partial"
cmake --build "$work/build" -j"$jobs"
cmake --install "$work/build" >/dev/null
# libjpeg-turbo's own CMake: its size probes run compiled programs, so their answers are given.
emcmake cmake -S "$work/src"/libjpeg-turbo-* -B "$work/jpeg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_JAVA=OFF -DWITH_TURBOJPEG=ON -DSIZE_T=4 \
  -DUNSIGNED_LONG=4 -DCMAKE_INSTALL_PREFIX="$libs.partial"
cmake --build "$work/jpeg" -j"$jobs" --target turbojpeg-static
cp "$work/jpeg/libturbojpeg.a" "$libs.partial/lib/"
cp "$work/src"/libjpeg-turbo-*/turbojpeg.h "$libs.partial/include/"
# Header-only libraries come from the Debian packages the native build uses.
cp -r /usr/include/toml++ /usr/include/CLI /usr/include/nlohmann "$libs.partial/include/"
mv "$libs.partial" "$libs"
rm -rf "$work"
