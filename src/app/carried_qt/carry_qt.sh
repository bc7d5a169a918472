#!/usr/bin/env bash
# Lays the Qt a medium's player carries, in three sets a save merges into the medium's hidden
# ".carvelle" folder:
#   OUT/base     what every medium carries: the Qt libraries the player links, their
#                dependencies a desktop does not guarantee, the platform, input and
#                image-format plugins, the compiled qt.conf (qt.rcc) and the licences;
#   OUT/media    Qt Multimedia for the media module (GStreamer itself stays the system's);
#   OUT/browser  Qt WebEngine for the browser module, its helper process and resources.
# Each set holds ".carvelle/..."; libraries go to lib/ as they are, plugins to plugins/<kind>/
# with the run path "$ORIGIN/../../lib". Run paths are DT_RPATH, which ld.so applies to every
# library loaded below the object that has it: the player, its modules, the plugins and the
# helper process find the whole tree in lib/, and the libraries need none of their own (adding
# one makes patchelf copy a library's string tables, 3 MB over the base). What every desktop
# has is listed, with reasons, in not_carried.txt and left out. Copies are refreshed only when
# the system's file is newer, so a rebuild costs little.
#
# ICU's data library, 30 MB on its own, is carried trimmed to what Qt Core asks of it
# (trim_icu_data.sh, icu_data_kept.txt); the browser set carries it whole again for Chromium.
#
# Usage: carry_qt.sh OUT NOT_CARRIED ICU_DATA_KEPT PLAYER MEDIA_MODULE WEBVIEW_MODULE
# Tools come from the environment: QTPATHS (Qt's folders), RCC, and CXX (links the ICU data).
set -euo pipefail
QT_PLUGINS=$("$QTPATHS" --query QT_INSTALL_PLUGINS)
QT_LIBEXECS=$("$QTPATHS" --query QT_INSTALL_LIBEXECS)
QT_DATA=$("$QTPATHS" --query QT_INSTALL_DATA)
QT_TRANSLATIONS=$("$QTPATHS" --query QT_INSTALL_TRANSLATIONS)

out=$1
not_carried=$2
icu_data_kept=$3
player=$4
media_module=$5
webview_module=$6
here=$(dirname "$(readlink -f "$0")")

mapfile -t excluded < <(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$not_carried")

is_excluded() {
    local name=$1 pattern
    for pattern in "${excluded[@]}"; do
        # shellcheck disable=SC2053 # the pattern is a glob on purpose
        if [[ $name == $pattern ]]; then
            return 0
        fi
    done
    return 1
}

# Copies $1 to $2 when missing, older or laid by an earlier build with a DT_RUNPATH, then sets
# its run path to $3 when one is given.
lay_elf() {
    local from=$1 to=$2 runpath=${3:-}
    if [[ ! -e $to || $from -nt $to ]] || readelf -dW "$to" | grep '(RUNPATH)' >/dev/null; then
        mkdir -p "$(dirname "$to")"
        cp -L "$from" "$to.part"
        chmod 0755 "$to.part"
        if [[ -n $runpath ]]; then
            patchelf --force-rpath --set-rpath "$runpath" "$to.part"
        fi
        mv -f "$to.part" "$to"
    fi
}

declare -A carried_from # carried file name -> the system's file (for its licence)

# Carries every library $1 needs into set $2's lib/, except those excluded or carried by base.
carry_needs() {
    local elf=$1 set=$2 line name path
    while read -r line; do
        if [[ $line == *"not found"* ]]; then
            echo "carry_qt: $elf needs ${line%% *}, which is not installed" >&2
            exit 1
        fi
        [[ $line == *" => /"* ]] || continue
        name=${line%% *}
        path=${line#* => }
        path=${path% (*}
        if is_excluded "$name" || [[ $set != base && -e $out/base/.carvelle/lib/$name ]]; then
            continue
        fi
        lay_elf "$path" "$out/$set/.carvelle/lib/$name"
        carried_from[$name]=$(readlink -f "$path")
    done < <(ldd "$elf")
}

# Carries a plugin (path below Qt's plugin folder) and what it needs into set $2.
carry_plugin() {
    local plugin=$1 set=$2
    lay_elf "$QT_PLUGINS/$plugin" "$out/$set/.carvelle/plugins/$plugin" '$ORIGIN/../../lib'
    carried_from[$(basename "$plugin")]=$(readlink -f "$QT_PLUGINS/$plugin")
    carry_needs "$QT_PLUGINS/$plugin" "$set"
}

# Debian's copyright text of each carried file's package, in the set's licenses/; libraries and
# plugins an earlier build carried and this one does not (the list changed) go.
lay_licences() {
    local set=$1 files=() file package
    for file in "$out/$set/.carvelle/lib"/* "$out/$set/.carvelle/plugins"/*/*; do
        [[ -e $file && -z ${carried_from[$(basename "$file")]+laid} ]] && rm -f "$file"
    done
    for file in "${carried_from[@]}"; do
        files+=("$file")
        # dpkg knows the path it installed, before or after /usr was merged.
        [[ $file == /usr/* ]] && files+=("${file#/usr}") || files+=("/usr$file")
    done
    mkdir -p "$out/$set/.carvelle/licenses"
    local -A licensed=()
    while read -r package; do
        package=${package%%:*}
        if [[ -f /usr/share/doc/$package/copyright ]]; then
            cp -u "/usr/share/doc/$package/copyright" "$out/$set/.carvelle/licenses/$package"
            licensed[$package]=1
        fi
    done < <(dpkg -S "${files[@]}" 2>/dev/null | cut -d: -f1 | sort -u)
    # The texts of packages an earlier build carried and this one does not go with their files.
    for file in "$out/$set/.carvelle/licenses"/*; do
        [[ -f $file && -z ${licensed[$(basename "$file")]+laid} ]] && rm -f "$file"
    done
    # The full texts those files name by their place on a Debian system (the LGPL among them).
    local licence
    while read -r licence; do
        licence=${licence%.}
        if [[ -f $licence ]]; then
            mkdir -p "$out/$set/.carvelle/licenses/common-licenses"
            cp -u "$licence" "$out/$set/.carvelle/licenses/common-licenses/"
        fi
    done < <(grep -ho '/usr/share/common-licenses/[A-Za-z0-9.+-]*' \
        "$out/$set/.carvelle/licenses/"* 2>/dev/null | sort -u)
}

plugins_of() {
    local kind=$1 pattern=$2 file
    for file in "$QT_PLUGINS/$kind"/$pattern; do
        [[ -e $file ]] && echo "$kind/$(basename "$file")"
    done
}

# The base: the player, the X11 and Wayland platforms (and the offscreen one scripts use),
# compose-key input and the picture formats the player decodes with plugins (GIF, ICO, JPEG;
# PNG and BMP are built into Qt). Of Wayland's shells only those a desktop or kiosk compositor
# offers (xdg-shell, fullscreen-shell); the in-vehicle (ivi), Qt-compositor (qt-shell) and
# long-deprecated wl_shell ones are left out. Of its graphics integrations only EGL: the
# "-server" ones share buffers with a Qt Wayland Compositor, which the player never asks for,
# and would carry Qt OpenGL with them.
carried_from=()
carry_needs "$player" base
for plugin in platforms/libqxcb.so platforms/libqoffscreen.so \
    $(plugins_of xcbglintegrations '*.so') \
    $(plugins_of platforms 'libqwayland-*.so') \
    $(plugins_of wayland-shell-integration 'libxdg-shell.so') \
    $(plugins_of wayland-shell-integration 'libfullscreen-shell-v1.so') \
    $(plugins_of wayland-decoration-client '*.so') \
    $(plugins_of wayland-graphics-integration-client 'libqt-plugin-wayland-egl.so') \
    platforminputcontexts/libcomposeplatforminputcontextplugin.so \
    imageformats/libqgif.so imageformats/libqico.so imageformats/libqjpeg.so; do
    carry_plugin "$plugin" base
done
# ICU's data trimmed to what Qt Core asks of it; a copy as large as the system's is untrimmed
# (just laid), and a changed list trims again.
for icu_data in "$out/base/.carvelle/lib"/libicudata.so.*; do
    [[ -e $icu_data ]] || continue
    system_icu_data=${carried_from[$(basename "$icu_data")]}
    if [[ $(stat -c %s "$icu_data") == $(stat -Lc %s "$system_icu_data") ||
        $icu_data_kept -nt $icu_data || $here/trim_icu_data.sh -nt $icu_data ]]; then
        "$here/trim_icu_data.sh" "$system_icu_data" "$icu_data_kept" "$icu_data"
    fi
done
lay_licences base
# Qt reads its paths from ":/qt/etc/qt.conf"; the player registers this compiled copy at start
# when it lies beside it, so Qt finds the carried plugins and nothing of the system's.
conf=$out/base/.carvelle
cat >"$conf/qt.conf" <<'CONF'
[Paths]
Prefix=.carvelle
Plugins=plugins
LibraryExecutables=libexec
Data=.
Translations=translations
CONF
printf '<RCC><qresource prefix="/qt/etc"><file alias="qt.conf">.carvelle/qt.conf</file></qresource></RCC>\n' \
    >"$out/base/qt.qrc"
(cd "$out/base" && "$RCC" --binary -o .carvelle/qt.rcc qt.qrc)
rm -f "$out/base/qt.qrc"

# Qt Multimedia through its GStreamer backend (the FFmpeg one would carry FFmpeg).
carried_from=()
carry_needs "$media_module" media
carry_plugin multimedia/libgstreamermediaplugin.so media
lay_licences media

# Qt WebEngine: its helper process reads a qt.conf of its own beside it.
carried_from=()
carry_needs "$webview_module" browser
process=$QT_LIBEXECS/QtWebEngineProcess
lay_elf "$process" "$out/browser/.carvelle/libexec/QtWebEngineProcess" '$ORIGIN/../lib'
carry_needs "$process" browser
# Chromium breaks lines, spells numbers and names zones with ICU: it gets the whole data
# library, laid over the base's trimmed one.
while read -r line; do
    [[ $line == libicudata.so.*" => /"* ]] || continue
    path=${line#* => }
    path=${path% (*}
    name=${line%% *}
    if [[ ! -e $out/browser/.carvelle/lib/$name || $path -nt $out/browser/.carvelle/lib/$name ]]; then
        mkdir -p "$out/browser/.carvelle/lib"
        cp -L "$path" "$out/browser/.carvelle/lib/$name"
    fi
    carried_from[$name]=$(readlink -f "$path")
done < <(ldd "$webview_module")
printf '[Paths]\nPrefix=..\nData=.\nTranslations=translations\n' \
    >"$out/browser/.carvelle/libexec/qt.conf"
mkdir -p "$out/browser/.carvelle/resources" "$out/browser/.carvelle/translations"
cp -u "$QT_DATA"/resources/* "$out/browser/.carvelle/resources/"
cp -ru "$QT_TRANSLATIONS/qtwebengine_locales" "$out/browser/.carvelle/translations/"
lay_licences browser
