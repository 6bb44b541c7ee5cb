#!/usr/bin/env bash
# Builds the browser version: build.sh SOURCE_DIR NATIVE_BUILD_DIR WEB_BUILD_DIR.
# The glyph table is made by glyphgen on this machine, so the native build provides it.
# The page ends up in WEB_BUILD_DIR/site, the folder to copy to a web host.
set -euo pipefail
src=$1 native=$2 web=$3
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc)

if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S "$src" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$native" -j"$jobs" --target glyphgen >/dev/null
glyphgen=$(cd "$native" && pwd)/glyphgen

emcmake cmake -S "$src" -B "$web" -DCMAKE_BUILD_TYPE=Release \
  -DKAITENTAI_GLYPHGEN="$glyphgen" >/dev/null
cmake --build "$web" -j"$jobs"
