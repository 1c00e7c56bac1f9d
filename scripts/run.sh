#!/usr/bin/env bash
# Builds Varnik and starts the game. Without a display it writes a screenshot of the started
# game to a PNG file instead and prints where.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build
cmake --build build -j"$(nproc)" --target varnik-sudoku

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  shot="$PWD/build/varnik-screenshot.png"
  echo "No display is available: writing a screenshot of the started game instead."
  VARNIK_SCREENSHOT="$shot" QT_QPA_PLATFORM=offscreen exec build/varnik-sudoku
fi
exec build/varnik-sudoku
