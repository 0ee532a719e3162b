#!/usr/bin/env bash
# Pictures of the desktop program for the README: starts the web server and the program under Xvfb
# in a throw-away data directory, fills the table with a run and saves PNGs into docs/.
#   tools/screenshot.sh            (builds what it needs in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
ensure_packages "${VELANDOR_BUILD_PACKAGES[@]}" xvfb xauth fonts-wqy-microhei

# The picture maker is built only when asked for.
configure build -DVELANDOR_BUILD_SCREENSHOT=ON >/dev/null
cmake --build build --parallel "$(nproc)" --target velandor-screenshot velandor-server
program=build/bin/velandor-screenshot
work=$(mktemp -d)
mkdir -p docs "$work/runtime"
chmod 700 "$work/runtime"
port=18936
build/bin/velandor-server --listen 127.0.0.1:$port --content site --database "$work/names.sqlite" \
    2>"$work/server.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
VELANDOR_DATA_DIR=$work/data XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
    VELANDOR_SERVER_ROOT=http://127.0.0.1:$port/ \
    xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" "$program" docs
