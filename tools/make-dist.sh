#!/usr/bin/env bash
# Remakes dist/kaitentai.html, the page in one file that teachers download, from the current
# sources; commit it afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j8 --target glyphgen kaitentai >/dev/null
web/build.sh . build-web build/glyphgen build/kaitentai >/dev/null
mkdir -p dist
cp build-web/site/kaitentai.html dist/kaitentai.html
echo "dist/kaitentai.html: $(wc -c <dist/kaitentai.html) bytes"
