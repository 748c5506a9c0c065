#!/usr/bin/env bash
# Installs what is missing, builds everything and starts Zavidedu
# (with the example project when no project is given).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
exe="$BUILD_DIR/bin/Zavidedu"
if [ ! -x "$exe" ]; then
  echo "Everything is built; the program window of Zavidedu is not built yet."
  exit 0
fi
if [ $# -eq 0 ] && [ -f "$BUILD_DIR/bin/Beispiele/Segler.zor" ]; then
  set -- "$BUILD_DIR/bin/Beispiele/Segler.zor"
fi
exec "$exe" "$@"
