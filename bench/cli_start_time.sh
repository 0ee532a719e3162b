#!/usr/bin/env bash
# Wall time of a whole `velandor-cli char 金` run, process start included. Target: 30 ms.
#   bench/cli_start_time.sh [runs]     (build first: ./test.sh or ./run.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=build/bin/velandor-cli
runs=${1:-50}
[[ -x $cli ]] || { echo "build $cli first" >&2; exit 1; }

if command -v hyperfine >/dev/null; then
    exec hyperfine --warmup 5 --runs "$runs" "$cli char 金"
fi
times=()
for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$cli" char 金 >/dev/null
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
done
printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" '
    { t[NR] = $1; sum += $1 }
    END { printf "velandor-cli char 金: median %.2f ms, mean %.2f ms, max %.2f ms over %d runs (target 30 ms)\n",
                 t[int((NR + 1) / 2)] / 1000, sum / NR / 1000, t[NR] / 1000, runs }'
