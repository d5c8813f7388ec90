#!/usr/bin/env bash
# Scans DIR with Pelmora and with the reference tools that are installed, on
# the same warm tree in the same run, and checks Pelmora's totals against an
# independent count of the tree.
#
# Usage: bench/compare.sh DIR [RUNS]   (build first: ./test.sh or tools/build.sh)
set -euo pipefail
dir=$(cd "$1" && pwd)
runs=${2:-3}
here=$(cd "$(dirname "$0")/.." && pwd)
bench="$here/build/bin/pelmora-scan-bench"
[ -x "$bench" ] || { echo "build first: $bench is missing" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 2; }

# The truth, by other means: regular files weigh their logical size (each
# hard link again), links weigh nothing, links to folders count as folders.
read -r true_files true_folders true_bytes < <(
  find "$dir" -xdev -mindepth 1 \( -type l -xtype d -printf 'd 0\n' \) -o \( -type d -printf 'd 0\n' \) \
    -o \( -type f -printf 'f %s\n' \) -o -printf 'f 0\n' |
  awk '{ if ($1 == "d") d++; else { f++; b += $2 } } END { printf "%d %d %.0f\n", f, d, b }')

# Best of RUNS: wall seconds and peak KiB of one command.
measure() {
  local best_s="" best_k="" out
  for _ in $(seq "$runs"); do
    out=$( { /usr/bin/time -f 'TIME %e %M' "$@" >/dev/null; } 2>&1 | grep '^TIME' )
    read -r _ s k <<<"$out"
    if [ -z "$best_s" ] || awk "BEGIN{exit !($s < $best_s)}"; then best_s=$s; fi
    if [ -z "$best_k" ] || [ "$k" -lt "$best_k" ]; then best_k=$k; fi
  done
  echo "$best_s $best_k"
}

cat "$dir" >/dev/null 2>&1 || true
du -s -x "$dir" >/dev/null # warm the caches

result=$("$bench" "$dir")
echo "pelmora: $result"
files=$(sed -E 's/.*files=([0-9]+).*/\1/' <<<"$result")
folders=$(sed -E 's/.*folders=([0-9]+).*/\1/' <<<"$result")
bytes=$(sed -E 's/.*bytes=([0-9]+).*/\1/' <<<"$result")
echo "truth:   files=$true_files folders=$true_folders bytes=$true_bytes"
if [ "$files $folders $bytes" = "$true_files $true_folders $true_bytes" ]; then
  echo "totals:  exact"
else
  echo "totals:  DIFFER"
fi

empty=$(mktemp -d)
base_kib=$("$bench" "$empty" | sed -E 's/.*peak_rss_kib=([0-9]+).*/\1/')
rmdir "$empty"

read -r p_s p_k < <(measure "$bench" "$dir")
elements=$((files + folders))
per_element=$(awk "BEGIN{ if ($elements > 0) printf \"%.1f\", ($p_k - $base_kib) * 1024 / $elements; else print 0 }")
printf '%-10s seconds=%-8s peak_kib=%-9s ratio=1.00 bytes_per_element=%s\n' pelmora "$p_s" "$p_k" "$per_element"

report() {
  local name=$1; shift
  read -r s k < <(measure "$@")
  printf '%-10s seconds=%-8s peak_kib=%-9s time_ratio=%s\n' "$name" "$s" "$k" \
    "$(awk "BEGIN{ if ($p_s > 0) printf \"%.2f\", $s / $p_s; else print \"-\" }")"
}
report du du -s -x -l --apparent-size -B1 "$dir"
command -v ncdu >/dev/null && report ncdu ncdu -0 -x -o /dev/null "$dir"
command -v gdu >/dev/null && report gdu gdu -n -x "$dir"
exit 0
