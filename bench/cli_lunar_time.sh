#!/usr/bin/env bash
# Wall time of velandor-cli lunar over every day from 1949-01-01 to 2030-12-31 at the hours 0, 12
# and 23 (89,850 lines), output discarded. Target: well under 2 s.
#   bench/cli_lunar_time.sh [runs] [cli]     (build first: ./test.sh or ./run.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
cli=${2:-build/bin/velandor-cli}
[[ -x $cli ]] || { echo "build $cli first" >&2; exit 1; }
input=$(mktemp)
trap 'rm -f "$input"' EXIT

# The dates come from the shell's own arithmetic, not from date(1), which differs between systems.
days_in_month() {
    local y=$1 m=$2
    case $m in
        2) if (((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)); then echo 29; else echo 28; fi ;;
        4 | 6 | 9 | 11) echo 30 ;;
        *) echo 31 ;;
    esac
}
for ((y = 1949; y <= 2030; y++)); do
    for ((m = 1; m <= 12; m++)); do
        n=$(days_in_month "$y" "$m")
        for ((d = 1; d <= n; d++)); do
            printf '%04d-%02d-%02d 0\n%04d-%02d-%02d 12\n%04d-%02d-%02d 23\n' \
                "$y" "$m" "$d" "$y" "$m" "$d" "$y" "$m" "$d"
        done
    done
done >"$input"

lines=$(wc -l <"$input")
errors=$("$cli" lunar <"$input" | grep -c $'\tERROR$' || true)
echo "lines: $lines, ERROR lines: $errors"
best=
for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$cli" lunar <"$input" >/dev/null
    end=$(date +%s%N)
    ms=$(((end - start) / 1000000))
    [[ -z $best || $ms -lt $best ]] && best=$ms
done
echo "velandor-cli lunar, $lines lines: best ${best} ms of $runs runs (target well under 2000 ms)"
