#!/usr/bin/env bash
# Installs what is missing, builds the programs and their data (not the
# tests and benchmarks) and starts Zavidedu
# (with the example project when no project is given).
set -euo pipefail
# A project named relative to the caller's folder must still be found after
# the script changes into its own folder.
args=()
for a in "$@"; do
  if [ -e "$a" ]; then args+=("$(realpath -- "$a")"); else args+=("$a"); fi
done
set -- ${args[@]+"${args[@]}"}
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/build.sh zav_programs
BUILD_DIR=${BUILD_DIR:-build}
exe="$BUILD_DIR/bin/Zavidedu"
if [ $# -eq 0 ] && [ -f "$BUILD_DIR/bin/Beispiele/Segler.zor" ]; then
  set -- "$BUILD_DIR/bin/Beispiele/Segler.zor"
fi
exec "$exe" "$@"
