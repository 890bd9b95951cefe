#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
# -g1: line tables only; sanitizer reports still name file and line, and the build is about a
# quarter faster than with full debug information.
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DSNAKE_SANITIZE=ON -DSNAKE_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
cmake --build build/test -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build/test && ctest --output-on-failure -j"$(nproc)" "$@"
