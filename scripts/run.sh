#!/usr/bin/env bash
# Installs what is missing, builds in Release and opens the bundled demo in the editor zov_wx.
# Extra arguments go to zov_wx after the demo file.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZOV_BUILD_TESTS=OFF >/dev/null
# The editor, the runtime and the sample programs the demos start from ../build/bin (relative to examples/).
cmake --build build -j"$(nproc)" --target zov_wx zov_wxrun sinegen scopefill usbio zov_simboard heatcontrol heatsim
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "zov_wx needs a graphical display; without one, try: xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi
# A block left behind by a runtime that was killed outright would make the demo's start look taken;
# while no runtime or editor runs, it is stale.
if command -v pgrep >/dev/null && ! pgrep -x zov_wxrun >/dev/null && ! pgrep -x zov_wx >/dev/null; then
  rm -f "/dev/shm/${ZOV_SHM_NAME:-dirizi}"
fi
# The demo's board bridge talks to the simulated board instead of a real USB board.
export ZOV_BOARD_LIBRARY="$PWD/build/bin/libzov_simboard.so"
exec build/bin/zov_wx examples/demo.ndat "$@"
