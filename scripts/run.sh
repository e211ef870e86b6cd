#!/usr/bin/env bash
# Sets up, builds and starts the program on the data next to it (build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec build/bin/zeltrav
