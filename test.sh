#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}

export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

cd "$BUILD_DIR"
status=0
# -noreset: by default the X server starts over whenever its last client
# leaves, and a test connecting in that moment loses its connection.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  ctest -j"$(nproc)" --output-on-failure --timeout 300 || status=$?
exit $status
