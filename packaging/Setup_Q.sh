#!/bin/sh
# shellcheck disable=SC1111 # the German quotation marks „…“ are meant
# Setup_Q: installs Quorvel from the folder it lies in (the installation
# medium) with a menu entry and registers it, or removes it again.
#
#   Setup_Q [--user | --system] [--prefix DIR] [--source DIR]   install
#   Setup_Q --uninstall [--user | --system] [--prefix DIR]      uninstall
#
# Two kinds of installation:
#   for the user alone (the default without administrator rights): the program
#     in ~/.local/share/Quorvel (below XDG_DATA_HOME), the entries in
#     ~/.config/Tessarin (XDG_CONFIG_HOME), menu entry and icon below
#     ~/.local/share;
#   for all users (the default as root): /opt/quorvel, the entries in
#     /etc/xdg/Tessarin (the first folder of XDG_CONFIG_DIRS), menu entry and
#     icon below /usr/local/share.
# The entries: <store>/Tessarin/QuorvelHome.conf (Path, Wav, Bmp, Hlp; read by
# the program) and <store>/Tessarin/Quorvel.conf (Path; read by the launcher).
# Both programs look in the machine's folder first, then in the user's.
#
# Started from the launcher (no terminal) by an ordinary user, it asks for
# whom to install; "for all users" asks for administrator rights with pkexec.
# Questions, progress and outcome are shown with zenity, kdialog or xmessage,
# whichever the desktop has; QUORVEL_SETUP_QUIET=1 shows none.
# QUORVEL_SETTINGS_DIR puts the entries into that one folder instead (tests);
# QUORVEL_PREFIX gives the install directory when --prefix is not given.
# A folder that belongs to a package of the package manager (the Debian
# package) is neither installed into nor removed from.
# The detectives' files live in the program's data directory, never in the
# install directory, and are left alone by the uninstall.

set -u

MANIFEST=.quorvel-installed
SCOPE_FILE=.quorvel-scope
PACKAGE_MARKER=.quorvel-package
PROGRAM_FILE=Quorvel
REQUIRED_FILES="Quorvel std.cfg bmp.cfg"
OPTIONAL_FILES="credits.txt libquorvel_media.so"
MEDIA_DIRS="BMP WAV HLP"
ICON_SIZES="16 24 32 48 64 128 256"
MENU_ENTRY=applications/quorvel.desktop
TITLE=Quorvel

# How the outcome is told: "window" (a dialog tool on the desktop), "report"
# (lines for the Setup_Q that started this one with administrator rights), or
# "text" (a terminal, or nothing to show windows with).
UI=text
DIALOG=
PROGRESS_ON=
PROGRESS_PID=
PROGRESS_DIR=
KDIALOG_REF=

say() { printf '%s\n' "$*"; }

fail() {
    progress_end
    case $UI in
    report) printf 'FEHLER %s\n' "$(printf '%s' "$*" | tr '\n' ' ')" ;;
    window) printf 'Setup_Q: %s\n' "$*" >&2; show_message error "$*" ;;
    *) printf 'Setup_Q: %s\n' "$*" >&2 ;;
    esac
    exit 1
}

done_message() {
    say "$*"
    if [ "$UI" = window ] && [ "$DIALOG" = zenity ] && [ -n "$PROGRESS_PID" ]; then
        # The progress window itself tells the outcome and waits for "OK":
        # no moment without a window between the copying and the message.
        printf '100\n# %s\n' "$(printf '%s\n' "$*" | awk '{ printf "%s%s", (NR > 1 ? "\\n" : ""), $0 }')" >&3 2>/dev/null
        exec 3>&-
        wait "$PROGRESS_PID" 2>/dev/null
        rm -rf "$PROGRESS_DIR"
        PROGRESS_ON=
        PROGRESS_PID=
        return 0
    fi
    progress_end
    [ "$UI" = window ] && show_message info "$*"
    return 0
}

# --- windows on the desktop ---------------------------------------------------

choose_dialog() {
    [ -t 1 ] && return 1
    [ -n "${QUORVEL_SETUP_QUIET:-}" ] && return 1
    [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || return 1
    for tool in zenity kdialog xmessage; do
        if command -v "$tool" >/dev/null 2>&1; then
            DIALOG=$tool
            return 0
        fi
    done
    return 1
}

# xmessage knows neither UTF-8 nor line wrapping.
latin1() { printf '%s' "$1" | iconv -f UTF-8 -t ISO-8859-1//TRANSLIT 2>/dev/null || printf '%s' "$1"; }
wrapped() { printf '%s\n' "$1" | fold -s -w 60; }

show_message() { # error|info, text
    case $DIALOG in
    zenity) zenity "--$1" --title="$TITLE" --width=420 --no-markup --text="$2" 2>/dev/null ;;
    kdialog) if [ "$1" = error ]; then kdialog --title "$TITLE" --error "$2"; else kdialog --title "$TITLE" --msgbox "$2"; fi 2>/dev/null ;;
    xmessage) xmessage -center -title "$TITLE" -buttons OK "$(latin1 "$(wrapped "$2")")" 2>/dev/null ;;
    esac
    return 0
}

# Prints "user", "system" or "cancel".
ask_scope() {
    text="Für wen soll Quorvel installiert werden?

„Für alle Benutzer“ fragt nach dem Kennwort eines Administrators."
    case $DIALOG in
    zenity)
        answer=$(zenity --question --title="Quorvel installieren" --width=420 --no-markup --text="$text" \
            --ok-label="Nur für mich" --cancel-label="Abbrechen" --extra-button="Für alle Benutzer" 2>/dev/null)
        code=$?
        if [ $code = 0 ]; then echo user; elif [ "$answer" = "Für alle Benutzer" ]; then echo system; else echo cancel; fi
        ;;
    kdialog)
        kdialog --title "Quorvel installieren" --yes-label "Nur für mich" --no-label "Für alle Benutzer" \
            --cancel-label "Abbrechen" --yesnocancel "$text" 2>/dev/null
        case $? in 0) echo user ;; 1) echo system ;; *) echo cancel ;; esac
        ;;
    xmessage)
        xmessage -center -title "Quorvel installieren" -default "$(latin1 "Nur für mich")" \
            -buttons "$(latin1 "Nur für mich:10,Für alle Benutzer:11,Abbrechen:12")" "$(latin1 "$(wrapped "$text")")" \
            2>/dev/null
        case $? in 10) echo user ;; 11) echo system ;; *) echo cancel ;; esac
        ;;
    *) echo user ;;
    esac
}

# Progress while the files are copied: a progress window that fills up
# (zenity, kdialog with qdbus), a window that asks to wait (xmessage), or in
# the report mode lines for the Setup_Q waiting on this one.
progress_start() { # text
    PROGRESS_ON=1
    case $UI in
    report) printf 'FORTSCHRITT 0 %s\n' "$1" ;;
    window)
        case $DIALOG in
        zenity)
            PROGRESS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/Setup_Q.XXXXXX") && mkfifo "$PROGRESS_DIR/fifo" || return 0
            zenity --progress --title="$TITLE" --width=420 --no-cancel --percentage=0 --text="$1" \
                <"$PROGRESS_DIR/fifo" >/dev/null 2>&1 &
            PROGRESS_PID=$!
            # Opened for reading and writing, so this never waits for the
            # window, and a closed window never stops the installation.
            exec 3<>"$PROGRESS_DIR/fifo"
            ;;
        kdialog)
            KDIALOG_REF=$(kdialog --title "$TITLE" --progressbar "$1" 100 2>/dev/null) || KDIALOG_REF=
            ;;
        xmessage)
            xmessage -center -title "$TITLE" -buttons "" "$(latin1 "$(wrapped "$1")")" >/dev/null 2>&1 &
            PROGRESS_PID=$!
            ;;
        esac
        ;;
    esac
    return 0
}

qdbus_tool() {
    for q in qdbus qdbus6 qdbus-qt6 qdbus-qt5; do
        command -v "$q" >/dev/null 2>&1 && { printf '%s\n' "$q"; return 0; }
    done
    return 1
}

progress_set() { # percent, text
    [ -n "$PROGRESS_ON" ] || return 0
    case $UI in
    report) printf 'FORTSCHRITT %s %s\n' "$1" "$2" ;;
    window)
        case $DIALOG in
        zenity) [ -n "$PROGRESS_PID" ] && printf '%s\n# %s\n' "$1" "$2" >&3 2>/dev/null ;;
        kdialog)
            if [ -n "$KDIALOG_REF" ] && q=$(qdbus_tool); then
                # shellcheck disable=SC2086 # the reference is service and path
                $q $KDIALOG_REF Set "" value "$1" >/dev/null 2>&1
                # shellcheck disable=SC2086
                $q $KDIALOG_REF setLabelText "$2" >/dev/null 2>&1
            fi
            ;;
        esac
        ;;
    esac
    return 0
}

progress_end() {
    [ -n "$PROGRESS_ON" ] || return 0
    PROGRESS_ON=
    case $DIALOG in
    zenity)
        # Ended before a message of its own (an error) takes its place.
        if [ -n "$PROGRESS_PID" ]; then
            exec 3>&-
            kill "$PROGRESS_PID" 2>/dev/null
        fi
        ;;
    kdialog)
        if [ -n "$KDIALOG_REF" ] && q=$(qdbus_tool); then
            # shellcheck disable=SC2086
            $q $KDIALOG_REF close >/dev/null 2>&1
        fi
        ;;
    xmessage) [ -n "$PROGRESS_PID" ] && kill "$PROGRESS_PID" 2>/dev/null ;;
    esac
    [ -n "$PROGRESS_DIR" ] && rm -rf "$PROGRESS_DIR"
    PROGRESS_PID=
    PROGRESS_DIR=
    return 0
}

usage() {
    cat <<'EOF'
Setup_Q - Quorvel installieren oder entfernen

  Setup_Q [--user | --system] [--prefix ORDNER] [--source ORDNER]
  Setup_Q --uninstall [--user | --system] [--prefix ORDNER]

  --user       nur für Sie: ~/.local/share/Quorvel, mit Menüeintrag
               (Vorgabe ohne Administratorrechte)
  --system     für alle Benutzer: /opt/quorvel, mit Menüeintrag
               (Vorgabe als root; braucht Administratorrechte)
  --prefix     ein anderer Installationsordner (oder QUORVEL_PREFIX)
  --source     Ordner mit Quorvel, BMP/, WAV/, HLP/, std.cfg, bmp.cfg
               (Vorgabe: der Ordner von Setup_Q)
  --uninstall  Quorvel, seinen Menüeintrag und seine Einstellungen
               entfernen; die Daten der Detektive bleiben erhalten
EOF
}

# --- where things go ------------------------------------------------------------

absolute() {
    case $1 in
    /*) p=$1 ;;
    *) p=$(pwd)/$1 ;;
    esac
    # No trailing separators (but keep a lone "/").
    while [ "${#p}" -gt 1 ] && [ "${p%/}" != "$p" ]; do p=${p%/}; done
    printf '%s\n' "$p"
}

# An XDG folder from the environment; relative values do not count.
xdg_folder() { # value, default
    case $1 in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s\n' "$2" ;;
    esac
}

store_folder() { # scope
    if [ -n "${QUORVEL_SETTINGS_DIR:-}" ]; then
        printf '%s\n' "$QUORVEL_SETTINGS_DIR"
    elif [ "$1" = system ]; then
        first=${XDG_CONFIG_DIRS:-}
        first=${first%%:*}
        printf '%s\n' "${first:-/etc/xdg}"
    else
        xdg_folder "${XDG_CONFIG_HOME:-}" "$HOME/.config"
    fi
}

# The folder below which the menu entry and the icons go.
share_folder() { # scope
    if [ "$1" = system ]; then
        printf '%s\n' /usr/local/share
    else
        xdg_folder "${XDG_DATA_HOME:-}" "$HOME/.local/share"
    fi
}

default_prefix() { # scope
    if [ -n "${QUORVEL_PREFIX:-}" ]; then
        printf '%s\n' "$QUORVEL_PREFIX"
    elif [ "$1" = system ]; then
        printf '%s\n' /opt/quorvel
    else
        printf '%s/Quorvel\n' "$(share_folder user)"
    fi
}

has_control_characters() {
    [ "$(printf '%s' "$1" | tr -d '\001-\037\177')" != "$1" ]
}

# --- settings store -------------------------------------------------------------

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

# Writes a file through a temporary file, so readers never see half of it.
# The content comes from the command given.
write_file() { # file, command...
    file=$1
    shift
    tmp="$file.tmp.$$"
    "$@" >"$tmp" || { rm -f "$tmp"; return 1; }
    chmod 644 "$tmp" && mv -f "$tmp" "$file"
}

ini_lines() { # name value ...
    printf '[General]\n'
    while [ $# -gt 1 ]; do
        printf '%s=%s\n' "$1" "$(ini_value "$2")"
        shift 2
    done
}

# --- the package manager's folders ------------------------------------------------

# Prints the package a folder belongs to, when it belongs to one: the Debian
# package's mark, or what dpkg knows of the folder or the program in it.
package_of() { # folder
    if [ -e "$1/$PACKAGE_MARKER" ]; then
        printf '%s\n' quorvel
        return 0
    fi
    # A folder the package manager installed is there while it is installed.
    [ -e "$1" ] && command -v dpkg-query >/dev/null 2>&1 || return 1
    owner=$(dpkg-query -S "$1" "$1/$PROGRAM_FILE" 2>/dev/null | head -n 1)
    owner=${owner%%: *}
    [ -n "$owner" ] && printf '%s\n' "$owner"
}

# --- install ----------------------------------------------------------------------

check_payload() {
    for f in $REQUIRED_FILES; do
        [ -f "$SOURCE/$f" ] || fail "Das Installationsmedium ist unvollständig: Die Datei „$f“ fehlt."
    done
    for d in $MEDIA_DIRS; do
        [ -d "$SOURCE/$d" ] || fail "Das Installationsmedium ist unvollständig: Der Ordner „$d“ fehlt."
    done
}

# Size and relative path of everything that goes into the install directory.
payload_list() {
    (
        cd "$SOURCE" || exit 1
        for f in $REQUIRED_FILES $OPTIONAL_FILES; do
            [ -f "$f" ] && printf '%s\t%s\n' "$(wc -c <"$f")" "$f"
        done
        # shellcheck disable=SC2086 # the folder list is meant to split
        find $MEDIA_DIRS -type f -printf '%s\t%p\n' | LC_ALL=C sort -t "$(printf '\t')" -k 2
    )
}

remove_listed_files() {
    [ -f "$PREFIX/$MANIFEST" ] || return 0
    # Only files and links inside the install directory, removed in one go.
    while IFS= read -r rel; do
        case $rel in
        '' | /* | .. | ../* | */.. | */../*) continue ;;
        esac
        if [ -f "$PREFIX/$rel" ] || [ -L "$PREFIX/$rel" ]; then
            printf '%s\0' "$rel"
        fi
    done <"$PREFIX/$MANIFEST" | (cd "$PREFIX" && xargs -0 rm -f --)
    # Empty media folders go too; anything else put there stays.
    for d in $MEDIA_DIRS; do
        [ -d "$PREFIX/$d" ] && find "$PREFIX/$d" -depth -type d -exec rmdir {} \; 2>/dev/null
    done
    rm -f "$PREFIX/$MANIFEST" "$PREFIX/$SCOPE_FILE"
}

# Copies one batch of files of one folder with one cp: starting a process per
# file makes a copy of a few hundred small files take seconds.
copy_batch() { # folder, names...
    batch_folder=$1
    shift
    [ $# -gt 0 ] || return 0
    (cd "$SOURCE/$batch_folder" && cp -- "$@" "$PREFIX/$batch_folder/")
}

copy_failed() {
    rm -f "$manifest_tmp.list"
    mv -f "$manifest_tmp" "$PREFIX/$MANIFEST"
    fail "Das Kopieren der Dateien ist fehlgeschlagen. Ist auf dem Datenträger genug Platz frei?"
}

copy_payload() {
    list=$(payload_list) || fail "Das Installationsmedium kann nicht gelesen werden."
    total=$(printf '%s\n' "$list" | awk -F '\t' '{ s += $1 } END { print s + 0 }')
    [ "$total" -gt 0 ] || total=1
    manifest_tmp="$PREFIX/$MANIFEST.tmp.$$"
    : >"$manifest_tmp" || fail "In den Ordner „$PREFIX“ kann nicht geschrieben werden."
    # Every folder first, in one go.
    # shellcheck disable=SC2086 # the folder list is meant to split
    (cd "$SOURCE" && find $MEDIA_DIRS -type d -exec mkdir -p "$PREFIX/{}" \;) 2>/dev/null ||
        copy_failed
    copied=0
    batch_dir=
    set --
    tab=$(printf '\t')
    # Read from a file, not a pipe, so the loop runs in this shell and its
    # failures end the installation.
    printf '%s\n' "$list" >"$manifest_tmp.list"
    while IFS="$tab" read -r size rel; do
        [ -n "$rel" ] || continue
        case $rel in */*) dir=${rel%/*} ;; *) dir=. ;; esac
        if [ "$dir" != "$batch_dir" ] || [ $# -ge 24 ]; then
            copy_batch "$batch_dir" "$@" || copy_failed
            progress_set $((5 + copied * 85 / total)) "Dateien werden kopiert …"
            set --
            batch_dir=$dir
        fi
        # Listed before it is copied, so a broken copy can still be removed.
        printf '%s\n' "$rel" >>"$manifest_tmp"
        set -- "$@" "${rel##*/}"
        copied=$((copied + size))
    done <"$manifest_tmp.list"
    copy_batch "$batch_dir" "$@" || copy_failed
    rm -f "$manifest_tmp.list"
    (cd "$PREFIX" && tr '\n' '\0' <"$manifest_tmp" | xargs -0 chmod 644) || copy_failed
    progress_set 90 "Dateien werden kopiert …"
}

# The desktop's menu entry: Exec quoted as the desktop-entry rules ask (a
# backslash, quote, backquote or dollar escaped inside the quotes, and the
# backslashes of that once more as a string value).
desktop_exec() {
    printf '"%s"' "$(printf '%s' "$1/$PROGRAM_FILE" | sed -e 's/\\/\\\\\\\\/g' -e 's/"/\\\\"/g' -e 's/`/\\\\`/g' \
        -e 's/\$/\\\\$/g' -e 's/%/%%/g')"
}
desktop_string() { printf '%s' "$1" | sed -e 's/\\/\\\\/g'; }

desktop_entry() { # prefix, icon
    cat <<EOF
[Desktop Entry]
Type=Application
Version=1.0
Name=Quorvel
GenericName=Gedächtnistraining
Comment=Gedächtnistraining: Wörter, Bilder, Telefonnummern und Abfolgen merken
Exec=$(desktop_exec "$1")
Path=$(desktop_string "$1")
${2:+Icon=$(desktop_string "$2")
}Terminal=false
Categories=Education;
Keywords=Gedächtnis;Training;Merken;Detektiv;
X-Quorvel-Prefix=$(desktop_string "$1")
EOF
}

# True when the menu entry there was written for this installation.
menu_entry_is_ours() { # share folder
    grep -Fqx "X-Quorvel-Prefix=$(desktop_string "$PREFIX")" "$1/$MENU_ENTRY" 2>/dev/null
}

install_menu_entry() { # share folder
    share=$1
    icon=
    if [ -d "$SOURCE/icons/hicolor" ]; then
        mkdir -p "$share/icons" && cp -R "$SOURCE/icons/hicolor" "$share/icons/" || return 1
        [ -f "$share/icons/hicolor/256x256/apps/quorvel.png" ] && icon="$share/icons/hicolor/256x256/apps/quorvel.png"
    fi
    mkdir -p "$share/applications" && write_file "$share/$MENU_ENTRY" desktop_entry "$PREFIX" "$icon" || return 1
    # The desktop notices a new entry by itself; the cache only speeds it up.
    command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database -q "$share/applications" 2>/dev/null
    return 0
}

remove_menu_entry() { # share folder
    menu_entry_is_ours "$1" || return 0
    rm -f "$1/$MENU_ENTRY"
    for s in $ICON_SIZES; do
        rm -f "$1/icons/hicolor/${s}x${s}/apps/quorvel.png"
    done
    command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database -q "$1/applications" 2>/dev/null
    return 0
}

refuse_package_folder() {
    if package=$(package_of "$PREFIX"); then
        fail "Der Ordner „$PREFIX“ gehört zum Paket „$package“ der Paketverwaltung.
Setup_Q installiert dort nicht; Quorvel ist dort schon installiert."
    fi
}

install_quorvel() {
    # Something on the screen at once; the checks below may take a moment.
    progress_start "Quorvel wird installiert …"
    check_payload
    src_real=$(cd "$SOURCE" && pwd -P)
    if [ -d "$PREFIX" ] && [ "$(cd "$PREFIX" && pwd -P)" = "$src_real" ]; then
        fail "Quorvel kann nicht in den Ordner des Installationsmediums installiert werden."
    fi
    refuse_package_folder

    STORE=$(store_folder "$SCOPE")/Tessarin
    # The machine's entries of the package manager's Quorvel stay as they are.
    if [ "$SCOPE" = system ]; then
        named=$(ini_read "$STORE/Quorvel.conf" Path)
        if [ -n "$named" ] && [ "$(absolute "$named")" != "$PREFIX" ] && package=$(package_of "$named"); then
            fail "Quorvel ist auf diesem Computer schon mit dem Paket „$package“ installiert."
        fi
    fi
    if ! mkdir -p "$STORE" 2>/dev/null || [ ! -w "$STORE" ]; then
        if [ "$SCOPE" = system ] && [ "$(id -u)" != 0 ]; then
            fail "Für eine Installation für alle Benutzer sind Administratorrechte nötig."
        fi
        fail "Die Einstellungen können nicht gespeichert werden (Ordner „$STORE“)."
    fi
    mkdir -p "$PREFIX" 2>/dev/null && [ -w "$PREFIX" ] ||
        fail "Der Ordner „$PREFIX“ kann nicht angelegt werden."

    # The uninstaller stays with the installation; taken aside first, as a
    # reinstall from the install directory would otherwise remove it.
    self_copy="$PREFIX/.Setup_Q.$$"
    cp "$SELF" "$self_copy" || fail "In den Ordner „$PREFIX“ kann nicht geschrieben werden."
    # A reinstall first removes what the last one brought.
    remove_listed_files
    progress_set 5 "Dateien werden kopiert …"
    copy_payload
    chmod 755 "$PREFIX/$PROGRAM_FILE"
    chmod 755 "$self_copy" && mv -f "$self_copy" "$PREFIX/Setup_Q"
    printf '%s\n' Setup_Q >>"$manifest_tmp"
    mv -f "$manifest_tmp" "$PREFIX/$MANIFEST"
    printf '%s\n' "$SCOPE" >"$PREFIX/$SCOPE_FILE"

    progress_set 92 "Quorvel wird eingerichtet …"
    write_file "$STORE/QuorvelHome.conf" ini_lines Path "$PREFIX" Wav "$PREFIX/WAV" Bmp "$PREFIX/BMP" Hlp "$PREFIX/HLP" &&
        write_file "$STORE/Quorvel.conf" ini_lines Path "$PREFIX" ||
        fail "Die Einstellungen können nicht gespeichert werden (Ordner „$STORE“)."
    install_menu_entry "$(share_folder "$SCOPE")" ||
        fail "Quorvel ist installiert, aber der Menüeintrag konnte nicht angelegt werden."

    [ "$UI" = report ] && { printf 'FERTIG\n'; exit 0; }
    done_message "Quorvel ist installiert.

Sie starten es über das Menü Ihres Desktops: „Quorvel“ unter „Bildung“."
}

# For all users, started by an ordinary user from the desktop: the same
# Setup_Q again with administrator rights, asked for by pkexec. It reports in
# lines ("FORTSCHRITT <n> <text>", "FEHLER <text>", "FERTIG") that this one
# shows.
install_elevated() {
    progress_start "Quorvel wird für alle Benutzer installiert …"
    results=$(mktemp "${TMPDIR:-/tmp}/Setup_Q.XXXXXX") || fail "Die Installation kann nicht beginnen."
    refusal=$(mktemp "${TMPDIR:-/tmp}/Setup_Q.XXXXXX") || fail "Die Installation kann nicht beginnen."
    # pkexec keeps no environment: the source and the kind are arguments.
    # What pkexec itself says tells a refused password from a desktop that
    # cannot ask for one.
    { pkexec /bin/sh "$SELF" --system --report --source "$SOURCE" 2>"$refusal"; echo "ENDE $?"; } |
        while IFS= read -r line; do
            case $line in
            "FORTSCHRITT "*) rest=${line#FORTSCHRITT }; progress_set "${rest%% *}" "${rest#* }" ;;
            *) printf '%s\n' "$line" >>"$results" ;;
            esac
        done
    code=$(sed -n 's/^ENDE //p' "$results")
    message=$(sed -n 's/^FEHLER //p' "$results" | head -n 1)
    finished=$(grep -c '^FERTIG$' "$results")
    # Without a password window of the desktop (no polkit agent, or no
    # polkit at all) pkexec ends at once with 127 and an English line.
    no_agent=0
    grep -qi -e 'authentication agent' -e 'authority' "$refusal" && no_agent=1
    rm -f "$results" "$refusal"
    if [ "$finished" -gt 0 ]; then
        done_message "Quorvel ist für alle Benutzer installiert.

Sie starten es über das Menü Ihres Desktops: „Quorvel“ unter „Bildung“."
        return 0
    fi
    [ -n "$message" ] && fail "$message"
    case $code in
    126) fail "Die Installation für alle Benutzer wurde abgebrochen. Es wurde nichts verändert." ;;
    127)
        [ $no_agent = 1 ] && fail "Dieser Desktop kann nicht nach dem Kennwort eines Administrators fragen. Wählen Sie „Nur für mich“, oder bitten Sie einen Administrator, Quorvel zu installieren. Es wurde nichts verändert."
        fail "Die Administratorrechte wurden nicht erteilt. Es wurde nichts verändert."
        ;;
    *) fail "Die Installation für alle Benutzer ist fehlgeschlagen." ;;
    esac
}

# --- uninstall ----------------------------------------------------------------------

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
    if package=$(package_of "$PREFIX"); then
        fail "Quorvel in „$PREFIX“ gehört zum Paket „$package“.
Bitte entfernen Sie es mit der Paketverwaltung."
    fi
    [ -f "$PREFIX/$MANIFEST" ] ||
        fail "In „$PREFIX“ ist kein mit Setup_Q installiertes Quorvel."
    [ -w "$PREFIX" ] || fail "Zum Entfernen dieser Installation sind Administratorrechte nötig."
    # The kind of installation decides where its entries are; what the
    # installation itself says counts only when it is one of the two.
    recorded=$(head -n 1 "$PREFIX/$SCOPE_FILE" 2>/dev/null)
    [ -z "$SCOPE_GIVEN" ] && case $recorded in user | system) SCOPE=$recorded ;; esac
    STORE=$(store_folder "$SCOPE")/Tessarin
    remove_listed_files
    remove_key "$STORE/QuorvelHome.conf"
    remove_key "$STORE/Quorvel.conf"
    rmdir "$STORE" 2>/dev/null
    remove_menu_entry "$(share_folder "$SCOPE")"
    rmdir "$PREFIX" 2>/dev/null
    done_message "Quorvel wurde entfernt. Die Daten der Detektive sind erhalten geblieben."
}

# --- main ---------------------------------------------------------------------------

MODE=install
PREFIX=
SOURCE=
SCOPE=
SCOPE_GIVEN=
REPORT=
while [ $# -gt 0 ]; do
    case $1 in
    --prefix) [ $# -ge 2 ] || fail "--prefix braucht einen Ordner."; PREFIX=$2; shift 2 ;;
    --prefix=*) PREFIX=${1#--prefix=}; shift ;;
    --source) [ $# -ge 2 ] || fail "--source braucht einen Ordner."; SOURCE=$2; shift 2 ;;
    --source=*) SOURCE=${1#--source=}; shift ;;
    --user) SCOPE=user; SCOPE_GIVEN=1; shift ;;
    --system) SCOPE=system; SCOPE_GIVEN=1; shift ;;
    --uninstall) MODE=uninstall; shift ;;
    --report) REPORT=1; shift ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
    esac
done

if [ -n "$REPORT" ]; then
    UI=report
elif choose_dialog; then
    UI=window
fi

SELF_DIR=$(cd "$(dirname "$0")" && pwd -P)
SELF=$SELF_DIR/$(basename "$0")
[ -n "$SOURCE" ] || SOURCE=$SELF_DIR
if [ -z "$SCOPE" ]; then
    if [ "$(id -u)" = 0 ]; then SCOPE=system; else SCOPE=user; fi
fi
[ "$SCOPE" = system ] || [ -n "${HOME:-}" ] || fail "Ohne Benutzerordner (HOME) kann Quorvel nicht installiert werden."

# An ordinary user at the desktop chooses for whom to install, when the
# administrator rights could be asked for.
if [ "$MODE" = install ] && [ "$UI" = window ] && [ -z "$SCOPE_GIVEN" ] && [ -z "$PREFIX" ] &&
    [ -z "${QUORVEL_PREFIX:-}" ] && [ "$(id -u)" != 0 ] && command -v pkexec >/dev/null 2>&1; then
    case $(ask_scope) in
    cancel) exit 1 ;;
    system) install_elevated; exit $? ;;
    esac
fi

# Uninstalling with nothing given: the installation this Setup_Q belongs to,
# else the one the store names.
if [ -z "$PREFIX" ] && [ "$MODE" = uninstall ] && [ -z "${QUORVEL_PREFIX:-}" ]; then
    if [ -f "$SELF_DIR/$MANIFEST" ]; then
        PREFIX=$SELF_DIR
    else
        PREFIX=$(ini_read "$(store_folder "$SCOPE")/Tessarin/Quorvel.conf" Path)
    fi
fi
[ -n "$PREFIX" ] || PREFIX=$(default_prefix "$SCOPE")
has_control_characters "$PREFIX" && fail "Der Name des Installationsordners enthält Steuerzeichen."
PREFIX=$(absolute "$PREFIX")
[ "$PREFIX" != / ] || fail "Das Wurzelverzeichnis ist kein Installationsordner."

if [ "$MODE" = install ]; then
    install_quorvel
else
    uninstall_quorvel
fi
