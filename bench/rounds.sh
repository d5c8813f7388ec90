# Sourced by the comparison scripts. best_of_rounds RUNS TOOL... runs each
# tool's command (the array cmd_TOOL) RUNS rounds, the tools taking turns in
# each round so that a passing load falls on all of them, and keeps each
# tool's best wall seconds in best_s[TOOL] and peak KiB in best_k[TOOL].
# Each run goes through the script's own timed function.
declare -A best_s best_k
best_of_rounds() {
  local runs=$1 t s k
  shift
  for _ in $(seq "$runs"); do
    for t in "$@"; do
      declare -n cmd="cmd_$t"
      read -r s k < <(timed "${cmd[@]}")
      unset -n cmd
      if [ -z "${best_s[$t]:-}" ] || awk "BEGIN{exit !($s < ${best_s[$t]})}"; then best_s[$t]=$s; fi
      if [ -z "${best_k[$t]:-}" ] || [ "$k" -lt "${best_k[$t]}" ]; then best_k[$t]=$k; fi
    done
  done
}
