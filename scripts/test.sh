#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs the whole suite under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build-test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOV_SANITIZE=ON -DZOV_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
export ZOV_SHM_NAME="zov_test_$$"
# -r: no key repeat, which a test held up between a key's press and its release would otherwise get.
xvfb-run -a -s "-screen 0 1280x1024x24 -r" \
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
if [ -x scripts/fuzz.sh ]; then bash scripts/fuzz.sh; fi
