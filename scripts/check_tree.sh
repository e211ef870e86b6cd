#!/usr/bin/env bash
# Checks the rules of the tree that no compiler checks: the core includes nothing of Qt or the windows, and
# every C++ file is formatted as .clang-format says. Exits non-zero, naming the files, when one is broken.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0

if upward=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q|forms/|app/|settings/|clients/|inventory/|invoicing/|resources/)' src/core); then
    echo "The core includes a header of Qt or of the windows:"
    echo "$upward"
    status=1
fi

mapfile -t files < <(git ls-files '*.cpp' '*.h')
unformatted=()
for file in "${files[@]}"; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if ((${#unformatted[@]})); then
    echo "Not formatted as .clang-format says (run: clang-format -i FILE):"
    printf '  %s\n' "${unformatted[@]}"
    status=1
fi
exit $status
