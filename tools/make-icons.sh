#!/usr/bin/env bash
# Makes the page's icons from the program's own drawing: the finished torus, cut out of the
# headless picture and set on a black square.
#   tools/make-icons.sh KAITENTAI_BIN OUT_DIR
set -euo pipefail
bin=$1 out=$2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The torus is figure 9; its keys come from the figure records, by the tool beside the program.
"$bin" --headless --keys "$("$(dirname "$bin")/figure_routes" --keys 9)" --png "$work/torus.png"
# The torus without the menu below it; the axis stays, as pupils know it.
convert "$work/torus.png" -crop 520x290+60+40 +repage "$work/cut.png"

# No dates in the files, so that the same sources make the same icons.
square() { # SIZE TORUS_WIDTH OUT
  convert "$work/cut.png" -resize "$2x" -background black -gravity center -extent "$1x$1" \
    -dither None -colors 16 -strip -define png:exclude-chunks=date,time "PNG8:$3"
}
square 192 184 "$out/icon-192.png"
square 512 492 "$out/icon-512.png"
# A maskable icon keeps what matters inside the middle circle of 80 %.
square 512 400 "$out/icon-maskable-512.png"
square 180 172 "$out/apple-touch-icon.png"
# The one file's tab icon: small, as the file carries it.
square 48 46 "$out/icon-48.png"
