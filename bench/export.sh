#!/usr/bin/env bash
# pelmora-scan DIR -o FILE beside ncdu -0 -x -o FILE DIR on the same warm
# tree in the same run, taking turns RUNS rounds and keeping each one's best;
# then checks that ncdu reads our export back to the same totals, and times
# reading an export into a drive's tree beside a warm scan of the same tree.
#
# Usage: bench/export.sh DIR [RUNS]   (build first: ./test.sh or tools/build.sh)
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: bench/export.sh DIR [RUNS]" >&2; exit 2; }
dir=$(cd "$1" && pwd)
runs=${2:-3}
here=$(cd "$(dirname "$0")/.." && pwd)
scan="$here/build/bin/pelmora-scan"
import="$here/build/bin/pelmora-import-bench"
scan_bench="$here/build/bin/pelmora-scan-bench"
for p in "$scan" "$import" "$scan_bench"; do [ -x "$p" ] || { echo "build first: $p is missing" >&2; exit 2; }; done
command -v ncdu >/dev/null || { echo "ncdu is needed as the reference" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

timed() { { /usr/bin/time -f 'TIME %e %M' "$@" >/dev/null; } 2>&1 | grep '^TIME' | cut -d' ' -f2-; }

du -s -x "$dir" >/dev/null # warm the caches
cmd_pelmora=("$scan" "$dir" -o "$out/pelmora.json")
cmd_ncdu=(ncdu -0 -x -o "$out/ncdu.json" "$dir")
# shellcheck source=bench/rounds.sh
source "$(dirname "$0")/rounds.sh"
best_of_rounds "$runs" pelmora ncdu
printf '%-14s seconds=%-8s peak_kib=%-9s file_bytes=%s\n' pelmora-scan "${best_s[pelmora]}" "${best_k[pelmora]}" \
  "$(stat -c %s "$out/pelmora.json")"
printf '%-14s seconds=%-8s peak_kib=%-9s file_bytes=%s pelmora_over_ncdu=%s\n' "ncdu -o" "${best_s[ncdu]}" \
  "${best_k[ncdu]}" "$(stat -c %s "$out/ncdu.json")" \
  "$(awk "BEGIN{ printf \"%.2f\", ${best_s[pelmora]} / ${best_s[ncdu]} }")"

# ncdu reads our export and writes it again; both must hold what our own reader finds.
ncdu -f "$out/pelmora.json" -o "$out/again.json" 2>/dev/null && echo "ncdu -f ours: read and written again" ||
  { echo "ncdu -f ours: FAILED"; exit 1; }
ours=$("$import" "$out/pelmora.json" | sed -E 's/seconds=[0-9.]+ //')
again=$("$import" "$out/again.json" | sed -E 's/seconds=[0-9.]+ //')
theirs=$("$import" "$out/ncdu.json" | sed -E 's/seconds=[0-9.]+ //')
echo "ours:          $ours"
echo "ncdu again:    $again"
echo "ncdu's scan:   $theirs"
[ "$ours" = "$again" ] && [ "$ours" = "$theirs" ] && echo "trees:         same totals" || echo "trees:         DIFFER"

# Reading a file of the tree beside a warm scan of it.
read_s=$("$import" "$out/pelmora.json" | sed -E 's/seconds=([0-9.]+).*/\1/')
scan_line=$("$scan_bench" "$dir")
echo "read export:   seconds=$read_s"
echo "warm scan:     $scan_line"
