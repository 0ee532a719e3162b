#!/usr/bin/env bash
# Wall time of a combination run of 50 characters with three-character bodies (117,600 rows)
# through velandor-cli, output discarded. Target: 0.5 s.
#   bench/cli_generate_time.sh [runs]     (build first: ./test.sh or ./run.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=build/bin/velandor-cli
runs=${1:-5}
[[ -x $cli ]] || { echo "build $cli first" >&2; exit 1; }
data_dir=$(mktemp -d)
trap 'rm -rf "$data_dir"' EXIT

chars=美达威金誉嘉信康思晟华宏昌泰亿旭瑞丰恒博远鼎盛致睿诚源泽汇通安和顺祥福兴隆腾飞创新航星辰启明光耀朗润
args=(--data-dir "$data_dir" generate --mode combination --length 3 --chars "$chars")
"$cli" "${args[@]}" | wc -l | xargs printf 'rows: %s\n'
best=
for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$cli" "${args[@]}" >/dev/null
    end=$(date +%s%N)
    ms=$(((end - start) / 1000000))
    [[ -z $best || $ms -lt $best ]] && best=$ms
done
echo "velandor-cli generate, 117,600 rows: best ${best} ms of $runs runs (target 500 ms)"
