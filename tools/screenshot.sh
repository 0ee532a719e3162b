#!/usr/bin/env bash
# Pictures of the desktop program for the README: starts it under Xvfb in a throw-away data
# directory, fills the table with a run and saves PNGs into docs/.
#   tools/screenshot.sh            (build first: ./run.sh or ./test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
ensure_packages xvfb xauth fonts-wqy-microhei

program=build/bin/velandor-screenshot
[[ -x $program ]] || { echo "build $program first (./test.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs "$work/runtime"
chmod 700 "$work/runtime"
VELANDOR_DATA_DIR=$work/data XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
    xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" "$program" docs
