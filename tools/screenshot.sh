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
cmake --build build --parallel "$(nproc)" --target velandor-screenshot velandor-server velandor-cli
program=build/bin/velandor-screenshot
work=$(mktemp -d)
mkdir -p docs "$work/runtime"
chmod 700 "$work/runtime"
port=18936
build/bin/velandor-server --listen 127.0.0.1:$port --content site --database "$work/names.sqlite" \
    2>"$work/server.log" &
server=$!
trap 'kill "$server" "${loaded_server:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
# A second server whose registry holds generated names, some of them near 水天, for the duplicate
# check's picture with a loaded registry.
for region in 苏州 杭州 上海 深圳 成都; do
    for suffix in 软件有限公司 科技有限公司 贸易有限公司; do
        for a1 in "" 水 天; do
            build/bin/velandor-cli generate --region "$region" --suffix "$suffix" --a1 "$a1" \
                --seed 7 --yes | cut -f2
        done
    done
done >"$work/names.txt"
build/bin/velandor-server --database "$work/loaded.sqlite" import-names "$work/names.txt" >/dev/null
loaded_port=18937
build/bin/velandor-server --listen 127.0.0.1:$loaded_port --content site \
    --database "$work/loaded.sqlite" 2>"$work/loaded-server.log" &
loaded_server=$!
sleep 1
VELANDOR_DATA_DIR=$work/data XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
    VELANDOR_SERVER_ROOT=http://127.0.0.1:$port/ \
    xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" "$program" docs \
    http://127.0.0.1:$loaded_port/
