#!/usr/bin/env bash
# Sets up what is missing, builds, and starts Pelmora.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/build.sh
exec build/bin/pelmora "$@"
