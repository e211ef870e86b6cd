#!/usr/bin/env bash
# scripts/check_tree.sh on tiny trees: a clean tree passes; a tree that breaks one rule fails and names the file
# and line that breaks it.
#
# Usage: check_tree_test.sh REPOSITORY
set -uo pipefail
check=$1/scripts/check_tree.sh
failures=0

# A clean tree in a new folder: the core, the form layer on it, a window on both and on Qt, a job.
makeCleanTree() {
    local root
    root=$(mktemp -d)
    mkdir -p "$root"/src/{core/util,core/jobs,forms,clients,inventory,invoicing}
    printf '#pragma once\n\nint Twice(int value);\n' >"$root/src/core/util/twice.h"
    printf '#pragma once\n\n#include "core/util/twice.h"\n\nint Shown();\n' >"$root/src/forms/shown.h"
    printf '#include "core/util/twice.h"\n\nint Job()\n{\n    return Twice(2);\n}\n' >"$root/src/core/jobs/job.cpp"
    printf '#pragma once\n\nint Picked();\n' >"$root/src/inventory/pick.h"
    # A window that only mentions a table in a comment reads no data.
    printf '#include "forms/shown.h"\n\n#include <QWidget>\n\n// Not a ClientTable.\nint Window()\n{\n    return Shown();\n}\n' \
        >"$root/src/clients/window.cpp"
    echo "$root"
}

# Runs the check (with the options in $options) on a tree with one more file; the check must exit as expected
# and print the expected text.
options=()
expect() {
    local name=$1 file=$2 content=$3 expectedStatus=$4 expectedText=$5
    local root output status
    root=$(makeCleanTree)
    [[ -z $file ]] || printf '%b' "$content" >"$root/$file"
    output=$(bash "$check" "${options[@]}" "$root" 2>&1)
    status=$?
    if [[ $status -ne $expectedStatus ]] || ! grep -qF -- "$expectedText" <<<"$output"; then
        echo "FAIL $name: exit $status (expected $expectedStatus), expected to read \"$expectedText\" in:"
        echo "$output"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
    rm -rf "$root"
}

# name | file added to the clean tree | its text | exit status | text the output must hold
expect "clean tree" "" "" 0 ""
expect "window opens a table" src/clients/list.cpp \
    '#include "forms/shown.h"\n\nint Count()\n{\n    ClientTable clients;\n    return OpenTable(clients);\n}\n' 1 \
    "src/clients/list.cpp:5:    ClientTable clients;"
expect "job reads a table" src/core/jobs/export.cpp \
    'int Export()\n{\n    TTXTDB table;\n    return 0;\n}\n' 1 "src/core/jobs/export.cpp:3:    TTXTDB table;"
expect "include across window folders" src/invoicing/editor.cpp \
    '#include "forms/shown.h"\n#include "inventory/pick.h"\n\nint Editor()\n{\n    return Picked();\n}\n' 1 \
    'src/invoicing/editor.cpp:2: #include "inventory/pick.h"'
expect "form layer includes a window" src/forms/dialog.h '#pragma once\n\n#include "clients/window.h"\n' 1 \
    'src/forms/dialog.h:3: #include "clients/window.h"'
expect "core includes Qt" src/core/util/text.h '#pragma once\n\n#include <QString>\n' 1 \
    "src/core/util/text.h:3: #include <QString>"
expect "core folder includes one above it" src/core/util/job.h '#pragma once\n\n#include "core/jobs/job.h"\n' 1 \
    'src/core/util/job.h:3: #include "core/jobs/job.h"'
expect "file not formatted" src/forms/messy.h '#pragma once\nint  Messy( ) ;\n' 1 "  src/forms/messy.h"

# Configuring checks the layers only: the tree's data access is the whole check's.
options=(--layers)
expect "layers: clean tree" "" "" 0 ""
expect "layers: window opens a table" src/clients/list.cpp 'int Count()\n{\n    ClientTable clients;\n}\n' 0 ""
expect "layers: include across window folders" src/invoicing/editor.cpp '#include "inventory/pick.h"\n' 1 \
    'src/invoicing/editor.cpp:1: #include "inventory/pick.h"'

exit $((failures > 0))
