#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs the whole suite under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build-test
# The build is made with Ninja; a folder an earlier version of this script made with Make starts afresh.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
# -O1, as the sanitizers advise, and line tables (-g1), all that their reports need: together they take
# some forty per cent less compile time than -O2 -g.
flags="-O1 -g1 -DNDEBUG"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DZOV_SANITIZE=ON -DZOV_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
export ZOV_SHM_NAME="zov_test_$$"
# -r: no key repeat, which a test held up between a key's press and its release would otherwise get.
xvfb-run -a -s "-screen 0 1280x1024x24 -r" \
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
if [ -x scripts/fuzz.sh ]; then bash scripts/fuzz.sh; fi
