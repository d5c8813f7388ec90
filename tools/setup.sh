#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the program and the
# benchmarks (reference tools: GNU time, ncdu, gdu) need.
# Does nothing when all are present.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-wayland
  libgtest-dev googletest
  fonts-liberation fonts-wine fontconfig
  xvfb xauth x11-utils xdotool imagemagick
  time ncdu gdu
  desktop-file-utils appstream dpkg-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
