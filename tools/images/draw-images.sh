#!/usr/bin/env bash
# Rebuilds the PNGs in app/resources/images from draw_images.cpp.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC "$here/draw_images.cpp" -o "$work/draw_images" $(pkg-config --cflags --libs Qt6Gui)
mkdir -p "$top/app/resources/images"
QT_QPA_PLATFORM=offscreen "$work/draw_images" "$top/app/resources/images"
