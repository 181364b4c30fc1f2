#!/bin/sh
# Setup_Q: installs Quorvel from the folder it lies in (the installation
# medium) and registers it in the settings store, or removes it again.
#
#   Setup_Q [--prefix DIR] [--source DIR]    install
#   Setup_Q --uninstall [--prefix DIR]       uninstall
#
# The settings store is a folder of INI files: QUORVEL_SETTINGS_DIR, else the
# first folder of XDG_CONFIG_DIRS, else /etc/xdg; the entries live in
# <folder>/Tessarin/QuorvelHome.conf (read by the program) and
# <folder>/Tessarin/Quorvel.conf (read by the launcher).
# QUORVEL_PREFIX gives the install directory when --prefix is not given.
# The detectives' files live in the program's data directory, never in the
# install directory, and are left alone by the uninstall.

set -u

MANIFEST=.quorvel-installed
PROGRAM_FILE=Quorvel
REQUIRED_FILES="Quorvel std.cfg bmp.cfg"
OPTIONAL_FILES="credits.txt libquorvel_media.so"
MEDIA_DIRS="BMP WAV HLP"

say() { printf '%s\n' "$*"; }
fail() {
    printf 'Setup_Q: %s\n' "$*" >&2
    notify error "$*"
    exit 1
}

# Started from the launcher there is no terminal to read: show the outcome
# in a small window when the desktop offers one.
notify() {
    [ -t 1 ] && return 0
    [ -n "${QUORVEL_SETUP_QUIET:-}" ] && return 0
    [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || return 0
    if command -v zenity >/dev/null 2>&1; then
        if [ "$1" = error ]; then zenity --error --title=Quorvel --text="$2"; else zenity --info --title=Quorvel --text="$2"; fi
    elif command -v kdialog >/dev/null 2>&1; then
        if [ "$1" = error ]; then kdialog --title Quorvel --error "$2"; else kdialog --title Quorvel --msgbox "$2"; fi
    elif command -v xmessage >/dev/null 2>&1; then
        xmessage -center -title Quorvel "$2"
    fi
    return 0
}

usage() {
    cat <<'EOF'
Setup_Q - Quorvel installieren oder entfernen

  Setup_Q [--prefix VERZEICHNIS] [--source VERZEICHNIS]
  Setup_Q --uninstall [--prefix VERZEICHNIS]

  --prefix     Installationsverzeichnis (Vorgabe: /opt/quorvel als root,
               sonst ~/.local/share/Quorvel; oder QUORVEL_PREFIX)
  --source     Ordner mit Quorvel, BMP/, WAV/, HLP/, std.cfg, bmp.cfg
               (Vorgabe: der Ordner von Setup_Q)
  --uninstall  Quorvel und seine Einträge entfernen; die Daten der
               Detektive bleiben erhalten
EOF
}

# --- settings store ---------------------------------------------------------

store_folder() {
    if [ -n "${QUORVEL_SETTINGS_DIR:-}" ]; then
        printf '%s\n' "$QUORVEL_SETTINGS_DIR"
        return
    fi
    first=${XDG_CONFIG_DIRS:-}
    first=${first%%:*}
    printf '%s\n' "${first:-/etc/xdg}"
}

# A value as the INI reader expects it: quoted, backslash and quote escaped,
# a leading @ doubled.
ini_value() {
    v=$(printf '%s' "$1" | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g' -e 's/^@/@@/')
    printf '"%s"' "$v"
}

# The value of "name" in an INI file, unquoted and unescaped; empty when absent.
ini_read() {
    [ -f "$1" ] || return 0
    sed -n "s/^[[:space:]]*$2[[:space:]]*=[[:space:]]*//p" "$1" | head -n 1 | sed \
        -e 's/[[:space:]]*$//' \
        -e 's/^"\(.*\)"$/\1/' \
        -e 's/\\\\/\x01/g' -e 's/\\"/"/g' -e 's/\x01/\\/g' -e 's/^@@/@/'
}

# Writes an INI file through a temporary file, so readers never see half of it.
write_key() {
    file=$1
    shift
    tmp="$file.tmp.$$"
    {
        printf '[General]\n'
        while [ $# -gt 1 ]; do
            printf '%s=%s\n' "$1" "$(ini_value "$2")"
            shift 2
        done
    } >"$tmp" || { rm -f "$tmp"; return 1; }
    chmod 644 "$tmp" && mv -f "$tmp" "$file"
}

# --- paths ------------------------------------------------------------------

default_prefix() {
    if [ -n "${QUORVEL_PREFIX:-}" ]; then
        printf '%s\n' "$QUORVEL_PREFIX"
    elif [ "$(id -u)" = 0 ]; then
        printf '%s\n' /opt/quorvel
    else
        printf '%s\n' "${XDG_DATA_HOME:-$HOME/.local/share}/Quorvel"
    fi
}

absolute() {
    case $1 in
    /*) p=$1 ;;
    *) p=$(pwd)/$1 ;;
    esac
    # No trailing separators (but keep a lone "/").
    while [ "${#p}" -gt 1 ] && [ "${p%/}" != "$p" ]; do p=${p%/}; done
    printf '%s\n' "$p"
}

has_control_characters() {
    [ "$(printf '%s' "$1" | tr -d '\001-\037\177')" != "$1" ]
}

# --- install ----------------------------------------------------------------

check_payload() {
    for f in $REQUIRED_FILES; do
        [ -f "$SOURCE/$f" ] || fail "Die Datei \"$f\" fehlt in $SOURCE."
    done
    for d in $MEDIA_DIRS; do
        [ -d "$SOURCE/$d" ] || fail "Der Ordner \"$d\" fehlt in $SOURCE."
    done
}

# Relative paths of everything that goes into the install directory.
payload_files() {
    (
        cd "$SOURCE" || exit 1
        for f in $REQUIRED_FILES $OPTIONAL_FILES; do
            [ -f "$f" ] && printf '%s\n' "$f"
        done
        # shellcheck disable=SC2086 # the folder list is meant to split
        find $MEDIA_DIRS -type f | LC_ALL=C sort
    )
}

remove_listed_files() {
    [ -f "$PREFIX/$MANIFEST" ] || return 0
    while IFS= read -r rel; do
        case $rel in
        '' | /* | .. | ../* | */.. | */../*) continue ;;
        esac
        if [ -f "$PREFIX/$rel" ] || [ -L "$PREFIX/$rel" ]; then
            rm -f "$PREFIX/$rel"
        fi
    done <"$PREFIX/$MANIFEST"
    # Empty media folders go too; anything else put there stays.
    for d in $MEDIA_DIRS; do
        [ -d "$PREFIX/$d" ] && find "$PREFIX/$d" -depth -type d -exec rmdir {} \; 2>/dev/null
    done
    rm -f "$PREFIX/$MANIFEST"
}

install_quorvel() {
    check_payload
    src_real=$(cd "$SOURCE" && pwd -P)
    if [ -d "$PREFIX" ] && [ "$(cd "$PREFIX" && pwd -P)" = "$src_real" ]; then
        fail "Das Installationsverzeichnis ist der Quellordner: $PREFIX"
    fi

    STORE=$(store_folder)/Tessarin
    mkdir -p "$STORE" 2>/dev/null && [ -w "$STORE" ] ||
        fail "Die Einstellungen in $STORE können nicht geschrieben werden. Als root ausführen oder QUORVEL_SETTINGS_DIR bzw. XDG_CONFIG_DIRS auf einen beschreibbaren Ordner setzen."
    mkdir -p "$PREFIX" 2>/dev/null && [ -w "$PREFIX" ] ||
        fail "Das Verzeichnis $PREFIX kann nicht angelegt werden."

    # The uninstaller stays with the installation; taken aside first, as a
    # reinstall from the install directory would otherwise remove it.
    self_copy="$PREFIX/.Setup_Q.$$"
    cp "$SELF" "$self_copy" || fail "In $PREFIX kann nicht geschrieben werden."
    # A reinstall first removes what the last one brought.
    remove_listed_files

    list=$(payload_files) || fail "Der Inhalt von $SOURCE kann nicht gelesen werden."
    manifest_tmp="$PREFIX/$MANIFEST.tmp.$$"
    : >"$manifest_tmp" || fail "In $PREFIX kann nicht geschrieben werden."
    printf '%s\n' "$list" | while IFS= read -r rel; do
        [ -n "$rel" ] || continue
        # Listed before it is copied, so a broken copy can still be removed.
        printf '%s\n' "$rel" >>"$manifest_tmp"
        mkdir -p "$PREFIX/$(dirname "$rel")" && cp "$SOURCE/$rel" "$PREFIX/$rel" && chmod 644 "$PREFIX/$rel" || exit 1
    done || {
        mv -f "$manifest_tmp" "$PREFIX/$MANIFEST"
        fail "Das Kopieren nach $PREFIX ist fehlgeschlagen."
    }
    chmod 755 "$PREFIX/$PROGRAM_FILE"
    chmod 755 "$self_copy" && mv -f "$self_copy" "$PREFIX/Setup_Q"
    printf '%s\n' Setup_Q >>"$manifest_tmp"
    mv -f "$manifest_tmp" "$PREFIX/$MANIFEST"

    write_key "$STORE/QuorvelHome.conf" Path "$PREFIX" Wav "$PREFIX/WAV" Bmp "$PREFIX/BMP" Hlp "$PREFIX/HLP" &&
        write_key "$STORE/Quorvel.conf" Path "$PREFIX" ||
        fail "Die Einstellungen in $STORE können nicht geschrieben werden."

    say "Quorvel wurde nach $PREFIX installiert."
    notify info "Quorvel wurde nach $PREFIX installiert."
}

# --- uninstall --------------------------------------------------------------

# Removes an entry only when it names this installation.
remove_key() {
    file=$1
    [ -f "$file" ] || return 0
    named=$(ini_read "$file" Path)
    named=$(absolute "${named:-/}")
    if [ "$named" = "$PREFIX" ]; then
        rm -f "$file"
    else
        say "$file bleibt: es nennt $named."
    fi
}

uninstall_quorvel() {
    STORE=$(store_folder)/Tessarin
    [ -f "$PREFIX/$MANIFEST" ] ||
        fail "In $PREFIX ist kein mit Setup_Q installiertes Quorvel."
    remove_listed_files
    remove_key "$STORE/QuorvelHome.conf"
    remove_key "$STORE/Quorvel.conf"
    rmdir "$STORE" 2>/dev/null
    rmdir "$PREFIX" 2>/dev/null
    say "Quorvel wurde aus $PREFIX entfernt."
    notify info "Quorvel wurde aus $PREFIX entfernt."
}

# --- main -------------------------------------------------------------------

MODE=install
PREFIX=
SOURCE=
while [ $# -gt 0 ]; do
    case $1 in
    --prefix) [ $# -ge 2 ] || fail "--prefix braucht ein Verzeichnis."; PREFIX=$2; shift 2 ;;
    --prefix=*) PREFIX=${1#--prefix=}; shift ;;
    --source) [ $# -ge 2 ] || fail "--source braucht ein Verzeichnis."; SOURCE=$2; shift 2 ;;
    --source=*) SOURCE=${1#--source=}; shift ;;
    --uninstall) MODE=uninstall; shift ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
    esac
done

SELF_DIR=$(cd "$(dirname "$0")" && pwd -P)
SELF=$SELF_DIR/$(basename "$0")
[ -n "$SOURCE" ] || SOURCE=$SELF_DIR

if [ -z "$PREFIX" ] && [ "$MODE" = uninstall ] && [ -z "${QUORVEL_PREFIX:-}" ]; then
    PREFIX=$(ini_read "$(store_folder)/Tessarin/Quorvel.conf" Path)
fi
[ -n "$PREFIX" ] || PREFIX=$(default_prefix)
has_control_characters "$PREFIX" && fail "Das Installationsverzeichnis enthält Steuerzeichen."
PREFIX=$(absolute "$PREFIX")
[ "$PREFIX" != / ] || fail "Das Wurzelverzeichnis ist kein Installationsverzeichnis."

if [ "$MODE" = install ]; then
    install_quorvel
else
    uninstall_quorvel
fi
