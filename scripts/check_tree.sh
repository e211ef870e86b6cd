#!/usr/bin/env bash
# Checks the rules of the tree that no compiler checks: the layers of cmake/layers.txt (which folder of src/ may
# include which; CMake stops configuring on the same rules), no data access outside the store (the folders the
# rules name never name a table class), and every C++ file formatted as .clang-format says. Exits non-zero,
# naming file and line, when one is broken.
#
# Usage: check_tree.sh [--layers] [ROOT]  -- checks the tree at ROOT (default: this repository) against this
# repository's rules; with --layers only the layers (as configuring does).
set -euo pipefail
layersOnly=false
if [[ ${1:-} == --layers ]]; then
    layersOnly=true
    shift
fi
repo=$(cd "$(dirname "$0")/.." && pwd)
root=$(cd "${1:-$repo}" && pwd)
rules=$repo/cmake/layers.txt
status=0

declare -A allowed=() excepted=()
noTables=()
tables=()
while IFS= read -r line; do
    [[ $line =~ ^([a-z/-]+):[[:space:]]*(.*)$ ]] || continue
    key=${BASH_REMATCH[1]}
    value=${BASH_REMATCH[2]}
    case $key in
    except) read -r file folder <<<"$value" && excepted[$file]=$folder ;;
    no-tables) read -ra noTables <<<"$value" ;;
    tables) read -ra tables <<<"$value" ;;
    *) allowed[$key]=$value ;;
    esac
done <"$rules"

# Sets layer to the folder a path under src/ belongs to: "core/<folder>" inside the core, else its first folder.
layerOf() {
    layer=
    if [[ $1 =~ ^core/([^/]+)/ ]]; then
        layer=core/${BASH_REMATCH[1]}
    elif [[ $1 =~ ^([^/]+)/ ]]; then
        layer=${BASH_REMATCH[1]}
    fi
}

# True when one of the allowed folders (a list; "core" covers every folder of the core) covers the layer.
covers() {
    local folder
    for folder in $1; do
        [[ $2/ == "$folder"/* ]] && return 0
    done
    return 1
}

# The layers: every include of a header of another folder, or of Qt, checked against its file's folder.
broken=()
while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    number=${rest%%:*}
    include=${rest#*:}
    layerOf "$file"
    own=$layer
    if [[ $include =~ \<Q ]]; then
        layer=Qt
    else
        [[ $include =~ \"([^\"]+)\" ]]
        layerOf "${BASH_REMATCH[1]}"
    fi
    covers "$own ${allowed[$own]:-} ${excepted[$file]:-}" "$layer" && continue
    broken+=("src/$file:$number: ${include#"${include%%[![:space:]]*}"} ($own may include its own and: ${allowed[$own]:-nothing})")
done < <(cd "$root/src" && grep -rnE --include='*.cpp' --include='*.h' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*(<Q|"[A-Za-z_]+/)' . | sed 's|^\./||')
if ((${#broken[@]})); then
    echo "Includes across the layers of cmake/layers.txt:"
    printf '  %s\n' "${broken[@]}"
    status=1
fi
if $layersOnly; then
    exit $status
fi

# Data access outside the store: a table class named in code (not in a comment) under the folders of no-tables.
words=$(IFS='|' && echo "${tables[*]}")
access=()
for folder in "${noTables[@]}"; do
    [[ -d $root/src/$folder ]] || continue
    while IFS= read -r hit; do
        code=${hit#*:*:}
        code=${code%%//*}
        [[ $code =~ (^|[^A-Za-z0-9_])($words)([^A-Za-z0-9_]|$) ]] && access+=("$hit")
    done < <(cd "$root" && grep -rnwE --include='*.cpp' --include='*.h' "$words" "src/$folder" || true)
done
if ((${#access[@]})); then
    echo "Data access outside the store (windows and jobs go through the store, never a table):"
    printf '  %s\n' "${access[@]}"
    status=1
fi

# Formatting: the repository's files, or every C++ file of a tree that is not one.
command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/setup.sh installs it)" && exit 1; }
if [[ $(git -C "$root" rev-parse --show-toplevel 2>/dev/null) == "$root" ]]; then
    mapfile -t files < <(git -C "$root" ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(cd "$root" && find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)
fi
# One clang-format run over all files names each file it would change in its warnings.
mapfile -t unformatted < <(cd "$root" && printf '%s\0' "${files[@]}" |
    xargs -0 -r clang-format --style="file:$repo/.clang-format" --dry-run 2>&1 |
    sed -nE 's/^(.*):[0-9]+:[0-9]+: (warning|error): code should be clang-formatted.*/\1/p' | sort -u)
if ((${#unformatted[@]})); then
    echo "Not formatted as .clang-format says (run: clang-format -i FILE):"
    printf '  %s\n' "${unformatted[@]}"
    status=1
fi
exit $status
