#!/usr/bin/env bash
# Installs what is missing, builds Velandor and runs a short demonstration of velandor-cli.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

ensure_packages "${VELANDOR_BUILD_PACKAGES[@]}"
configure_and_build build

cli=build/bin/velandor-cli
show() {
    echo "\$ velandor-cli $*"
    "$cli" "$@"
    echo
}
show --version
show char 苏州水天软件有限公司
show luck 82
show grid 王 一
show explain 24
show generate --mode combination --chars 美达威 --length 2
show generate --mode combination --chars 美达威金 --length 3
