#!/bin/sh
# The built Windows player's version block and icon group, read by Windows itself (through
# read_version_block under Wine) as built, and again after the Linux carvelle-tool stamped a
# copy of it. Usage: player_version_block_test.sh WINE_RUN READER PLAYER TOOL ICON WORKDIR
set -eu
wine_run=$1 reader=$2 player=$3 tool=$4 icon=$5 work=$6
rm -rf "$work"
mkdir -p "$work"
cp "$player" "$work/autorun.exe"
cp "$reader" "$work/read_version_block.exe"
failures=0

# Prints "key=value" lines of the reader; Windows line ends are dropped.
read_block() {
    (cd "$work" && "$wine_run" read_version_block.exe autorun.exe) | tr -d '\r'
}

expect() { # what, expected line, output
    if printf '%s\n' "$3" | grep -qxF -- "$2"; then
        echo "ok: $1"
    else
        echo "FAILED: $1: no line \"$2\" in:"
        printf '%s\n' "$3"
        failures=$((failures + 1))
    fi
}

pad() { # ASCII text padded with blanks to 100 characters, in brackets, with its length
    printf '[%-100s] 100' "$1"
}

version=$(cat "$work/../player_version.txt")
before=$(read_block)
expect "built company" "CompanyName=$(pad Carvelle)" "$before"
expect "built description" "FileDescription=$(pad 'Carvelle menu player')" "$before"
expect "built copyright" "LegalCopyright=$(pad '')" "$before"
expect "built file version" "FileVersion=[$version] ${#version}" "$before"
expect "built icon group" "icon=MAINICON 1" "$before"

"$tool" stamp "$work/autorun.exe" --description "Menu of the Caf$(printf '\303\251')" \
    --company "Tolvane Media" --copyright "(c) 2026 Tolvane" --icon "$icon"
after=$(read_block)
expect "stamped company" "CompanyName=$(pad 'Tolvane Media')" "$after"
expect "stamped description" \
    "FileDescription=[Menu of the Caf$(printf '\303\251')$(printf '%84s' '')] 100" "$after"
expect "stamped copyright" "LegalCopyright=$(pad '(c) 2026 Tolvane')" "$after"
expect "file version kept" "FileVersion=[$version] ${#version}" "$after"
expect "icon group replaced" "icon=MAINICON $(od -An -tu2 -j4 -N2 "$icon" | tr -d ' ')" "$after"
if printf '%s\n' "$after" | grep -q '^image[0-9]*=0$'; then
    echo "FAILED: an icon of the group is missing"
    failures=$((failures + 1))
fi

# The tool reads back what it wrote, as Windows does.
"$tool" version "$work/autorun.exe"
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
