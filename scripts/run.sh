#!/usr/bin/env bash
# Builds Varnik and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build
cmake --build build -j"$(nproc)"
exec build/varnik-gen --grade 5 --count 1
