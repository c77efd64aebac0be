#!/usr/bin/env bash
# Installs every package the build, the tests and the demo need. Safe to run again.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev fonts-liberation
  libqt6sql6-ibase libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-server firebird3.0-utils
  libxml2-dev libssl-dev libcurl4-openssl-dev libhpdf-dev libpng-dev libzint-dev
  xmlsec1 libxml2-utils poppler-utils zbar-tools libcpp-httplib-dev openssl time
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
