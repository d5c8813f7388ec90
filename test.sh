#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
