#!/usr/bin/env bash
# Scans DIR with Pelmora and with the reference tools that are installed
# (GNU du, ncdu, gdu), on the same tree in the same run, checks Pelmora's
# totals against an independent count of the tree, and measures the peak of
# five full rescans of one slot against the peak of one scan.
#
# Usage: bench/compare.sh [--cold] DIR [RUNS]   (build first: ./test.sh or tools/build.sh)
#   --cold  drops the page cache before every run of every tool (needs root);
#           without it the tree is warmed first and every run is warm.
# PELMORA_SCAN_THREADS fixes Pelmora's listing threads.
set -euo pipefail
cold=0
if [ "${1:-}" = "--cold" ]; then cold=1; shift; fi
[ $# -ge 1 ] || { echo "usage: bench/compare.sh [--cold] DIR [RUNS]" >&2; exit 2; }
if [ $cold = 1 ] && [ "$(id -u)" -ne 0 ]; then
  echo "--cold drops the page cache, which only root may do" >&2
  exit 2
fi
dir=$(cd "$1" && pwd)
runs=${2:-3}
here=$(cd "$(dirname "$0")/.." && pwd)
bench="$here/build/bin/pelmora-scan-bench"
[ -x "$bench" ] || { echo "build first: $bench is missing" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 2; }

drop_caches() {
  if [ $cold = 1 ]; then sync; echo 3 > /proc/sys/vm/drop_caches; fi
}

# The truth, by other means: regular files weigh their logical size (each
# hard link again), links weigh nothing, links to folders count as folders.
read -r true_files true_folders true_bytes < <(
  find "$dir" -xdev -mindepth 1 \( -type l -xtype d -printf 'd 0\n' \) -o \( -type d -printf 'd 0\n' \) \
    -o \( -type f -printf 'f %s\n' \) -o -printf 'f 0\n' |
  awk '{ if ($1 == "d") d++; else { f++; b += $2 } } END { printf "%d %d %.0f\n", f, d, b }')

# One timed run: wall seconds and peak KiB.
timed() {
  drop_caches
  { /usr/bin/time -f 'TIME %e %M' "$@" >/dev/null; } 2>&1 | grep '^TIME' | cut -d' ' -f2-
}

[ $cold = 1 ] && echo "cold: page cache dropped before every run" || du -s -x "$dir" >/dev/null # warm the caches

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

# The tools take turns, RUNS rounds, and each keeps its best: a load that
# comes and goes on a shared machine then falls on all of them alike.
cmd_pelmora=("$bench" "$dir")
cmd_du=(du -s -x -l --apparent-size -B1 "$dir")
cmd_ncdu=(ncdu -0 -x -o /dev/null "$dir")
cmd_gdu=(gdu -n -p -x -s -a "$dir")
tools=(pelmora du)
for t in ncdu gdu; do
  if command -v $t >/dev/null; then tools+=("$t"); else echo "$t: not installed"; fi
done
# shellcheck source=bench/rounds.sh
source "$(dirname "$0")/rounds.sh"
best_of_rounds "$runs" "${tools[@]}"

p_s=${best_s[pelmora]}
p_k=${best_k[pelmora]}
elements=$((files + folders))
per_element=$(awk "BEGIN{ if ($elements > 0) printf \"%.1f\", ($p_k - $base_kib) * 1024 / $elements; else print 0 }")
printf '%-10s seconds=%-8s peak_kib=%-9s ratio=1.00 bytes_per_element=%s\n' pelmora "$p_s" "$p_k" "$per_element"
for t in "${tools[@]:1}"; do
  s=${best_s[$t]}
  printf '%-10s seconds=%-8s peak_kib=%-9s time_ratio=%s pelmora_over_this=%s\n' "$t" "$s" "${best_k[$t]}" \
    "$(awk "BEGIN{ if ($p_s > 0) printf \"%.2f\", $s / $p_s; else print \"-\" }")" \
    "$(awk "BEGIN{ if ($s > 0) printf \"%.2f\", $p_s / $s; else print \"-\" }")"
done

drop_caches
rescans=$("$bench" --rescans 5 "$dir")
r_k=$(sed -E 's/.*peak_rss_kib=([0-9]+).*/\1/' <<<"$rescans")
printf '%-10s peak_kib=%-9s peak_over_one_scan=%s\n' "pelmora x5" "$r_k" "$(awk "BEGIN{ printf \"%.2f\", $r_k / $p_k }")"
exit 0
