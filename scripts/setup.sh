#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing) and builds the program and its tests.
set -euo pipefail
cd "$(dirname "$0")/.."

# libreoffice-calc-nogui (85 MB to download, 250 MB installed, about a minute and a half) lets a test open the
# exports as an accountant's spreadsheet does.
packages=(build-essential cmake pkg-config qt6-base-dev qt6-charts-dev qt6-webengine-dev qt6-pdf-dev libcups2-dev libqt6opengl6-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          chromium poppler-utils fonts-dejavu-core qt6-translations-l10n xvfb xdotool python3 clang-format
          libarchive-dev libqpdf-dev libxlsxwriter-dev python3-openpyxl libreoffice-calc-nogui cups printer-driver-cups-pdf clang libclang-rt-14-dev ccache
          postgresql libpq-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# ccache keeps a rebuild of an unchanged file cheap (CI runs on the machine that built the change).
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build -j"$(nproc)"
