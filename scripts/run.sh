#!/usr/bin/env bash
# Sets up, builds and starts the program on the data next to it (build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'TEXT'
ZELTRAV es un programa con ventanas: necesita una sesión gráfica (un escritorio), y aquí no hay ninguna
(DISPLAY y WAYLAND_DISPLAY están vacías).
Para probarlo sin escritorio, instale el paquete xvfb (sudo apt-get install xvfb) y ejecute:
    xvfb-run -a build/bin/zeltrav

ZELTRAV is a windowed program: it needs a graphical session (a desktop), and there is none here
(DISPLAY and WAYLAND_DISPLAY are empty). To try it without one, install the xvfb package and run:
    xvfb-run -a build/bin/zeltrav
TEXT
    exit 1
fi
exec build/bin/zeltrav
