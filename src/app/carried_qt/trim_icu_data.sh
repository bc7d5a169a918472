#!/usr/bin/env bash
# Builds a trimmed ICU data library from the system's own: the data package is cut out of the
# library by its entry symbol, the items icu_data_kept.txt does not name are removed with icupkg
# (Debian's icu-devtools) and the rest is linked back into a library of the same soname.
#
# Usage: trim_icu_data.sh SYSTEM_LIBICUDATA KEPT_LIST OUT_LIBRARY
# The C++ compiler that links it comes from the environment (CXX).
set -euo pipefail
system_library=$1
kept_list=$2
out=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The package is the symbol icudtNN_dat; its file offset is its address less its section's.
# (awk reads to the end: a reader cut short would fail the pipeline without a word.)
read -r symbol address size < <(readelf -sW "$system_library" |
    awk '$8 ~ /^icudt[0-9]+_dat$/ && $7 != "UND" && !found++ { print $8, $2, $3 }') || true
if [[ -z ${symbol:-} ]]; then
    echo "trim_icu_data: $system_library holds no ICU data package" >&2
    exit 1
fi
section=$(readelf -sW "$system_library" | awk -v s="$symbol" '$8 == s && !found++ { print $7 }')
read -r section_address section_offset < <(readelf -SW "$system_library" |
    sed 's/^ *\[ *\([0-9]*\)\]/\1/' | awk -v n="$section" '$1 == n { print $4, $5 }')
offset=$((0x$address - 0x$section_address + 0x$section_offset))
version=${symbol%_dat}
package=$work/${version}l.dat
dd if="$system_library" of="$package" bs=1M iflag=skip_bytes,count_bytes skip=$offset \
    count=$((size)) status=none

mapfile -t patterns < <(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$kept_list")
# The converter tables a Windows code page or a MIME charset name maps to (uconv lists every
# converter with its aliases and the standards that name them).
while read -r converter; do
    patterns+=("$converter.cnv")
done < <(uconv -l --canon | awk '/^[^\t{]/ { name = $1 } /\{[^}]*(WINDOWS|MIME)/ && name != "" { print name }')

is_kept() {
    local item=$1 pattern
    for pattern in "${patterns[@]}"; do
        # shellcheck disable=SC2053 # the pattern is a glob on purpose
        if [[ $item == $pattern ]]; then
            return 0
        fi
    done
    return 1
}

icupkg -l "$package" >"$work/items.txt"
: >"$work/removed.txt"
while read -r item; do
    is_kept "$item" || echo "$item" >>"$work/removed.txt"
done <"$work/items.txt"
# The output keeps the package's name: icupkg prefixes every item with it, and ICU looks them up so.
mkdir "$work/trimmed"
icupkg -r "$work/removed.txt" "$package" "$work/trimmed/${version}l.dat"

# Linked back under the package's entry symbol and the system library's soname.
soname=$(readelf -dW "$system_library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
genccode -q -a gcc -e "$version" -f trimmed -d "$work" "$work/trimmed/${version}l.dat"
"${CXX:-c++}" -x assembler-with-cpp -c "$work/trimmed.S" -o "$work/trimmed.o"
"${CXX:-c++}" -shared -nostdlib -Wl,-soname,"$soname" -Wl,-z,noexecstack \
    -o "$out.part" "$work/trimmed.o"
mv -f "$out.part" "$out"
