#!/usr/bin/env bash
# Builds the engine and the host, then runs the example deck with pilecap-run.
# The reports are written beside a copy of the deck in build/example-run/.
# Usage: scripts/run-example.sh [DECK]
set -euo pipefail
cd "$(dirname "$0")/.."
deck="${1:-examples/example.dat}"
[ -f "$deck" ] || deck=tests/decks/minimal.dat
./scripts/build.sh >/dev/null
out=build/example-run
mkdir -p "$out"
cp "$deck" "$out/"
status=0
./build/pilecap-run "$out/$(basename "$deck")" || status=$?
exit "$status"
