#!/bin/sh
# Renders the PNG sizes of the application icon from resources/icons/tembrel.svg.
# Run from the repository root after changing the SVG (needs rsvg-convert, Debian librsvg2-bin):
#   tools/render_app_icons.sh
set -eu
for size in 16 22 24 32 48 64 128 256 512; do
    mkdir -p "resources/icons/png/${size}"
    rsvg-convert -w "$size" -h "$size" resources/icons/tembrel.svg -o "resources/icons/png/${size}/tembrel.png"
done
