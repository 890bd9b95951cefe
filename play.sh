#!/usr/bin/env bash
# Installs what is missing, builds the game optimised and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSNAKE_TESTS=OFF -DSNAKE_BENCH=OFF >/dev/null
cmake --build build/release --target snake -j"$(nproc)"
exec build/release/snake "$@"
