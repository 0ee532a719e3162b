#!/usr/bin/env bash
# Requests per second of velandor-server on a dictionary page (金, /P20111229/html3/37329.html):
# `wrk -t2 -c32 -d10s` against a server started here on 127.0.0.1 and a free port, stopped at the
# end. Target: at least 3,000 requests per second on a 2-core machine.
#   bench/server_bench.sh [build-dir]     (build first: ./test.sh or ./run.sh; default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
ensure_packages wrk

server=${1:-build}/bin/velandor-server
[[ -x $server ]] || { echo "build $server first" >&2; exit 1; }

work=$(mktemp -d)
pid=
cleanup() {
    if [[ -n $pid ]]; then
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Port 0: the server takes a free port and names it in its first log line. The access log (one
# line per request) goes to a file.
: >"$work/server.log"
"$server" --listen 127.0.0.1:0 --content site --database "$work/none.sqlite" \
    --release "$work/none.ini" 2>"$work/server.log" &
pid=$!
port=
for ((i = 0; i < 200; i++)); do
    port=$(sed -n 's|.*listening on http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/server.log")
    [[ -n $port ]] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/server.log" >&2; exit 1; }
    sleep 0.05
done
[[ -n $port ]] || { echo "the server did not start" >&2; exit 1; }

url=http://127.0.0.1:$port/P20111229/html3/37329.html
wrk -t2 -c32 -d10s "$url" | tee "$work/wrk.txt"
rps=$(awk '/^Requests\/sec:/ { print $2 }' "$work/wrk.txt")
logged=$(grep -c ' 200 ' "$work/server.log" || true)
printf 'velandor-server, %s: %s requests/second (target 3000); %s answers logged with 200\n' \
    "$url" "$rps" "$logged"
awk -v r="$rps" 'BEGIN { exit !(r >= 3000) }' || { echo "below the target" >&2; exit 1; }
