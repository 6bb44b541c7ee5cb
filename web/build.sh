#!/usr/bin/env bash
# Builds the browser version: build.sh SOURCE_DIR WEB_BUILD_DIR HOST_GLYPHGEN [HOST_KAITENTAI].
# The glyph table is made on this machine by a glyphgen from the native build, and the icons by
# the native program (by default the kaitentai beside that glyphgen). The page ends up in
# WEB_BUILD_DIR/site: that folder is all a web host needs; its kaitentai.html is the whole
# page in one file.
set -euo pipefail
src=$1 web=$2 glyphgen=$(realpath "$3")
host=$(realpath "${4:-$(dirname "$glyphgen")/kaitentai}")
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

toolchain=$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake
cmake -S "$src" -B "$web" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DKAITENTAI_GLYPHGEN="$glyphgen" -DKAITENTAI_HOST_BIN="$host" >/dev/null
# Other work shares the machine: eight jobs at most.
cmake --build "$web" -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))"
python3 "$src/tools/publish_site.py" "$web/site-built" "$web/site"
