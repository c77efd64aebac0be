#!/usr/bin/env bash
# Builds the Debian package (program, tarvio-util, schemas, systemd unit) into build/ and checks
# the installed unit with systemd-analyze.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${TARVIO_BUILD_DIR:-build}
(cd "$build_dir" && cpack -G DEB)
# The unit names /usr/bin/tarvio, so it is verified once the package is installed.
if command -v systemd-analyze >/dev/null && [ -x /usr/bin/tarvio ]; then
  systemd-analyze verify /lib/systemd/system/tarvio.service
fi
ls "$build_dir"/tarvio_*.deb
