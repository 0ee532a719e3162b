#!/usr/bin/env bash
# Installs what is missing, builds Velandor and starts the desktop program. Without a display it
# says so and shows names in the terminal instead.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

ensure_packages "${VELANDOR_BUILD_PACKAGES[@]}" fonts-wqy-microhei
configure_and_build build

if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
    exec build/bin/velandor "$@"
fi

echo "No display to open the window on: run ./run.sh in a desktop session (or over ssh -X); meanwhile, names from the terminal:"
echo "\$ velandor-cli generate --region 苏州 --suffix 软件有限公司 --length 2"
exec build/bin/velandor-cli generate --region 苏州 --suffix 软件有限公司 --length 2
