#!/usr/bin/env bash
# Installs what is missing, builds Velandor and starts the desktop program, with the product's web
# server in the background when none answers yet. Without a display it says so and shows names in
# the terminal instead.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

ensure_packages "${VELANDOR_BUILD_PACKAGES[@]}" fonts-wqy-microhei
configure_and_build build

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "No display to open the window on: run ./run.sh in a desktop session (or over ssh -X); meanwhile, names from the terminal:"
    echo "\$ velandor-cli generate --region 苏州 --suffix 软件有限公司 --length 2"
    exec build/bin/velandor-cli generate --region 苏州 --suffix 软件有限公司 --length 2
fi

# The online windows talk to the server at 127.0.0.1:8936 unless VELANDOR_SERVER_ROOT names another.
server_pid=
if [[ -z ${VELANDOR_SERVER_ROOT:-} ]] && ! (exec 3<>/dev/tcp/127.0.0.1/8936) 2>/dev/null; then
    build/bin/velandor-server --listen 127.0.0.1:8936 --content site 2>>build/velandor-server.log &
    server_pid=$!
    trap 'kill "$server_pid" 2>/dev/null || true' EXIT
fi
build/bin/velandor "$@"
