#!/usr/bin/env bash
# Configures and builds into build/ (or the folder in PELMORA_BUILD_DIR);
# PELMORA_CMAKE_ARGS adds options, for example "-DPELMORA_WERROR=ON".
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${PELMORA_BUILD_DIR:-build}"
# shellcheck disable=SC2086
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${PELMORA_CMAKE_ARGS:-} >/dev/null
cmake --build "$dir"
