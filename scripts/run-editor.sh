#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release --target KestalEditor -j"$(nproc)"
exec build/release/app/KestalEditor_artefacts/RelWithDebInfo/Kestal\ Editor "$@"
