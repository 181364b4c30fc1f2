#!/bin/bash
# Setup_Q on a made-up medium.
# - As an ordinary user (as root: the user "nobody"), with a home of its own
#   and no setting at all: install for the user with menu entry and icon,
#   found by the program's and the launcher's readers; the windows it shows
#   (stand-ins for zenity, xmessage and pkexec record them); reinstall,
#   uninstall, the detectives' data untouched; the mechanics with the store
#   redirected.
# - As root, inside a private mount namespace (own /opt, /etc/xdg,
#   /usr/local/share): the install for all users, and the refusal of folders
#   that belong to a package of the package manager.
#   setup_q_test.sh <Setup_Q> <ini-value reader> <store probe>
set -u

if [ "${1:-}" = --section ]; then
    SECTION=$2
    shift 2
else
    SECTION=main
fi
SETUP=$(realpath "$1")
INI=$(realpath "$2")
PROBE=$(realpath "$3")
failures=0

check() { # what, command...
    local what=$1
    shift
    if "$@"; then
        echo "ok   - $what"
    else
        echo "FAIL - $what"
        failures=$((failures + 1))
    fi
}
value_is() { # file, name, expected
    local got
    got=$("$INI" "$1" "$2") || { echo "     $1: no value $2"; return 1; }
    [ "$got" = "$3" ] || { echo "     $1 $2: got [$got], want [$3]"; return 1; }
}
quiet() { "$@" >/dev/null 2>&1; }
fails() { ! "$@"; }
absent() { [ ! -e "$1" ] && [ ! -L "$1" ]; }
is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    exit 0
}

make_medium() { # folder
    local m=$1
    mkdir -p "$m/BMP/sub" "$m/WAV" "$m/HLP"
    printf '#!/bin/sh\necho Quorvel\n' >"$m/Quorvel"
    chmod 644 "$m/Quorvel" # a medium copied to a stick may lose the execute bit
    printf 'bmp' >"$m/BMP/Titel.bmp"
    printf 'bmp' >"$m/BMP/sub/nested.bmp"
    printf 'wav' >"$m/WAV/JINGLE.WAV"
    printf 'rtf' >"$m/HLP/hlp1.rtf"
    printf 'cfg' >"$m/std.cfg"
    printf 'cfg' >"$m/bmp.cfg"
    printf 'credits' >"$m/credits.txt"
    for s in 16 24 32 48 64 128 256; do
        mkdir -p "$m/icons/hicolor/${s}x$s/apps"
        printf '\211PNG\r\n\032\nicon' >"$m/icons/hicolor/${s}x$s/apps/quorvel.png"
    done
    cp "$SETUP" "$m/Setup_Q"
    chmod 755 "$m/Setup_Q"
}

# Reads the program of a menu entry back as the desktop does: the string
# escapes first, then the quoting of the argument.
desktop_program() { # entry
    local raw value out="" i c
    raw=$(sed -n 's/^Exec=//p' "$1")
    value=${raw//\\\\/$'\001'}
    value=${value//$'\001'/\\}
    [ "${value:0:1}" = '"' ] && [ "${value: -1}" = '"' ] || { printf '%s' "$value"; return; }
    value=${value:1:${#value}-2}
    for ((i = 0; i < ${#value}; i++)); do
        c=${value:i:1}
        if [ "$c" = '\' ]; then
            i=$((i + 1))
            c=${value:i:1}
        fi
        out+=$c
    done
    printf '%s' "${out//%%/%}"
}

# --- as an ordinary user ------------------------------------------------------------

user_section() {
    local M="$T/medium" U="$HOME" share="$HOME/.local/share" config="$HOME/.config"
    local prefix="$share/Quorvel"
    echo "# an ordinary user, no setting: installed for the user alone"
    check "runs as an ordinary user" [ "$(id -u)" != 0 ]
    check "no setting in the environment" bash -c '[ -z "${QUORVEL_SETTINGS_DIR:-}${XDG_CONFIG_DIRS:-}${XDG_CONFIG_HOME:-}${XDG_DATA_HOME:-}${QUORVEL_PREFIX:-}" ]'
    check "install succeeds" quiet "$M/Setup_Q"
    check "program in ~/.local/share/Quorvel" test -x "$prefix/Quorvel"
    check "media copied" test -f "$prefix/WAV/JINGLE.WAV"
    check "program key in ~/.config" value_is "$config/Tessarin/QuorvelHome.conf" Wav "$prefix/WAV"
    check "launcher key in ~/.config" value_is "$config/Tessarin/Quorvel.conf" Path "$prefix"
    check "the program and the launcher find it with nothing set" \
        [ "$("$PROBE")" = "program $prefix"$'\n'"launcher $prefix" ]
    local entry="$share/applications/quorvel.desktop"
    check "menu entry" test -f "$entry"
    check "menu entry starts the installed program" [ "$(desktop_program "$entry")" = "$prefix/Quorvel" ]
    check "menu entry starts it in its folder" grep -qx "Path=$prefix" "$entry"
    check "menu entry is an application in Bildung" grep -qx 'Categories=Education;' "$entry"
    check "menu entry names the icon" grep -qx "Icon=$share/icons/hicolor/256x256/apps/quorvel.png" "$entry"
    for s in 16 48 256; do
        check "icon of $s pixels" is_png "$share/icons/hicolor/${s}x$s/apps/quorvel.png"
    done

    echo "# reinstall, then uninstall: the detectives' data stay"
    check "reinstall succeeds" quiet "$M/Setup_Q"
    local data="$U/Dokumente/Tessarin/Quorvel/Daten"
    mkdir -p "$data"
    printf 'user' >"$data/user.lst"
    check "uninstall with the installed Setup_Q, nothing given" quiet "$prefix/Setup_Q" --uninstall
    check "install directory gone" absent "$prefix"
    check "entries gone" absent "$config/Tessarin"
    check "menu entry gone" absent "$entry"
    check "icons gone" absent "$share/icons/hicolor/48x48/apps/quorvel.png"
    check "the launcher no longer finds it" [ "$("$PROBE")" = "program "$'\n'"launcher " ]
    check "data untouched" [ "$(cat "$data/user.lst")" = user ]

    echo "# a menu entry of another installation stays"
    check "install A" quiet "$M/Setup_Q" --prefix "$U/A"
    check "install B" quiet "$M/Setup_Q" --prefix "$U/B"
    check "uninstall A" quiet "$M/Setup_Q" --uninstall --prefix "$U/A"
    check "menu entry still starts B" [ "$(desktop_program "$entry")" = "$U/B/Quorvel" ]
    check "uninstall B" quiet "$M/Setup_Q" --uninstall --prefix "$U/B"
    check "menu entry gone with B" absent "$entry"

    desktop_tests
    mechanics_tests
}

# Stand-ins for the desktop's dialog tools: they record what they are asked
# to show, and answer as the test says.
make_fake_tools() {
    local bin=$1
    mkdir -p "$bin"
    cat >"$bin/zenity" <<'EOF'
#!/bin/bash
printf 'CALL' >>"$FAKE_LOG"
for a in "$@"; do printf ' [%s]' "${a//$'\n'/|}" >>"$FAKE_LOG"; done
printf '\n' >>"$FAKE_LOG"
for a in "$@"; do
    case $a in --text=*) printf '%s\n\0' "${a#--text=}" >>"$FAKE_LOG.texts" ;; esac
done
case " $* " in
*" --question "*)
    [ -e "$FAKE_PREFIX" ] && echo "files copied before the question" >>"$FAKE_LOG"
    case $FAKE_ANSWER in me) exit 0 ;; all) echo "Für alle Benutzer"; exit 1 ;; *) exit 1 ;; esac
    ;;
*" --progress "*)
    [ -e "$FAKE_PREFIX/Quorvel" ] && echo "files copied before the progress window" >>"$FAKE_LOG"
    cat >>"$FAKE_LOG.progress"
    ;;
esac
exit 0
EOF
    cat >"$bin/xmessage" <<'EOF'
#!/bin/bash
printf '%s\n' "${@: -1}" >>"$FAKE_LOG.texts"
printf '\0' >>"$FAKE_LOG.texts"
for a in "$@"; do [ "$a" = "" ] && exec sleep 30; done
exit 0
EOF
    # pkexec refusing the password, or answering as the Setup_Q it starts does.
    # Without a polkit agent and without a terminal, Debian's pkexec ends with
    # 127 and one of these lines (no polkit running / polkit but no agent).
    cat >"$bin/pkexec" <<'EOF'
#!/bin/bash
echo "pkexec $*" >>"$FAKE_LOG"
case ${FAKE_PKEXEC:-refuse} in
ok) printf 'FORTSCHRITT 0 Quorvel wird installiert …\nFORTSCHRITT 50 Dateien werden kopiert …\nFERTIG\n' ;;
error) printf 'FEHLER Der Ordner „/opt/quorvel“ kann nicht angelegt werden.\n'; exit 1 ;;
no-agent) echo "Error creating textual authentication agent: Error opening current controlling terminal for the process (\`/dev/tty'): No such device or address" >&2; exit 127 ;;
no-polkit) echo 'Error getting authority: Error initializing authority: Could not connect: No such file or directory' >&2; exit 127 ;;
wrong-password) exit 127 ;;
*) exit 126 ;;
esac
EOF
    chmod 755 "$bin/zenity" "$bin/xmessage" "$bin/pkexec"
}

# Every text shown is German, short and whole: no technical line, no
# variable names, at most 200 characters.
texts_are_short_and_german() { # file of NUL-separated texts
    [ -s "$1" ] || return 1
    local bad=0 text
    while IFS= read -r -d '' text; do
        if [ "${#text}" -gt 201 ] || [[ $text == *QUORVEL_* ]] || [[ $text == *XDG* ]] || [[ $text == *Setup_Q:* ]]; then
            echo "     not short and plain: $text"
            bad=1
        fi
    done <"$1"
    [ $bad = 0 ]
}

percentages_rise_to_100() { # progress input
    awk '/^[0-9]+$/ { if ($1 < last) bad = 1; last = $1; n++ } END { exit !(n >= 3 && last == 100 && !bad) }' "$1"
}

desktop_tests() {
    local M="$T/medium" U="$HOME" prefix="$HOME/.local/share/Quorvel" bin="$HOME/fake" sandbox="$HOME/sandbox"
    make_fake_tools "$bin"
    # Only the stand-ins, whatever dialog tools this machine has.
    mkdir -p "$sandbox"
    for c in sh bash cat cp mv rm mkdir rmdir chmod ln sed head tr find sort awk wc dirname basename id pwd \
        mktemp mkfifo iconv fold grep sleep od xargs dpkg-query; do
        command -v "$c" >/dev/null && ln -sf "$(command -v "$c")" "$sandbox/$c"
    done
    export FAKE_PREFIX="$prefix"
    local log
    run_from_desktop() { # log name, PATH folder, answer, extra args...
        log="$U/$1.log"
        rm -f "$log" "$log.texts" "$log.progress"
        FAKE_LOG="$log" FAKE_ANSWER=$3 DISPLAY=:99 PATH="$2:$sandbox" "$M/Setup_Q" "${@:4}" </dev/null >/dev/null 2>&1
    }

    echo "# from the desktop with zenity: a question at once, progress, a German outcome"
    check "install for the user" run_from_desktop ask "$bin" me
    check "the first window is the question, before any file is copied" \
        bash -c '[[ "$(grep "^CALL" "$0" | head -n 1)" == "CALL [--question]"* ]] && ! grep -q "copied before" "$0"' "$log"
    check "then a progress window" grep -q '^CALL \[--progress\]' "$log"
    check "progress rises to 100" percentages_rise_to_100 "$log.progress"
    check "progress says what it does" grep -q '^# Dateien werden kopiert' "$log.progress"
    check "the progress window tells the outcome, and stays until OK" \
        bash -c 'grep -qx "# Quorvel ist installiert.\\\\n\\\\nSie starten es über das Menü.*" "$0.progress" && ! grep -q "^CALL \[--progress\].*auto-close" "$0"' "$log"
    check "texts German, short and whole" texts_are_short_and_german "$log.texts"
    check "installed for the user" test -x "$prefix/Quorvel"
    "$prefix/Setup_Q" --uninstall >/dev/null 2>&1

    check "cancel installs nothing" fails run_from_desktop cancel "$bin" cancel
    check "nothing installed after cancel" absent "$prefix"
    run_from_desktop all "$bin" all
    check "pkexec was asked" grep -q '^pkexec /bin/sh .*Setup_Q --system --report --source ' "$log"
    check "refused rights: said so in German, nothing installed" \
        bash -c 'grep -q "^CALL \[--error\].*abgebrochen" "$0" && [ ! -e "$1" ]' "$log" "$prefix"
    export FAKE_PKEXEC=ok
    check "for all users, rights given" run_from_desktop all-ok "$bin" all
    check "its progress shown, then its outcome" bash -c 'grep -qx 50 "$0" && grep -qx "# Dateien werden kopiert …" "$0" &&
        grep -qx "# Quorvel ist für alle Benutzer installiert.*" "$0"' "$log.progress"
    export FAKE_PKEXEC=error
    check "for all users failing" fails run_from_desktop all-error "$bin" all
    check "its error shown" grep -q '^CALL \[--error\].*/opt/quorvel“ kann nicht angelegt werden' "$log"
    for refusal in no-agent no-polkit; do
        export FAKE_PKEXEC=$refusal
        check "$refusal: fails" fails run_from_desktop "all-$refusal" "$bin" all
        check "$refusal: says in German what to do, nothing installed" \
            bash -c 'grep -q "^CALL \[--error\].*kann nicht nach dem Kennwort.*„Nur für mich“" "$0" && [ ! -e "$1" ]' "$log" "$prefix"
        check "$refusal: texts German, short and whole" texts_are_short_and_german "$log.texts"
    done
    export FAKE_PKEXEC=wrong-password
    check "wrong password: fails" fails run_from_desktop all-wrong "$bin" all
    check "wrong password: rights not given, not a desktop fault" \
        bash -c 'grep -q "^CALL \[--error\].*nicht erteilt" "$0" && ! grep -q "kann nicht nach dem Kennwort" "$0"' "$log"
    unset FAKE_PKEXEC

    echo "# without pkexec no question: for the user, the progress window first"
    rm -f "$bin/pkexec"
    check "install" run_from_desktop nopk "$bin" me
    check "no question" bash -c '! grep -q "^CALL \[--question\]" "$0"' "$log"
    check "progress window before any file is copied" \
        bash -c 'grep -q "^CALL \[--progress\]" "$0" && ! grep -q "copied before" "$0"' "$log"
    "$prefix/Setup_Q" --uninstall >/dev/null 2>&1

    echo "# with xmessage only: a waiting window, texts in its Latin-1, wrapped"
    local xbin="$U/xfake"
    mkdir -p "$xbin"
    cp "$bin/xmessage" "$xbin/"
    check "install" run_from_desktop xm "$xbin" me
    check "a waiting window and the outcome" [ "$(tr -cd '\0' <"$log.texts" | wc -c)" -ge 2 ]
    check "umlauts in Latin-1" bash -c 'iconv -f ISO-8859-1 -t UTF-8 "$0" | grep -q "über das Menü"' "$log.texts"
    check "lines at most 60 characters" bash -c '! tr "\0" "\n" <"$0" | awk "length > 60 { bad = 1 } END { exit !bad }"' "$log.texts"
    "$prefix/Setup_Q" --uninstall >/dev/null 2>&1

    echo "# an error from the desktop: short, German, no variable names"
    mv "$M/bmp.cfg" "$M/bmp.cfg.away"
    check "incomplete medium refused" fails run_from_desktop err "$bin" me
    check "error names the missing file in German" grep -q '^CALL \[--error\].*unvollständig.*bmp.cfg' "$log"
    check "texts German, short and whole" texts_are_short_and_german "$log.texts"
    mv "$M/bmp.cfg.away" "$M/bmp.cfg"
    unset FAKE_PREFIX
}

# The mechanics, with the store redirected to a folder of the test.
mechanics_tests() {
    local M="$T/medium" U="$HOME"
    local STORE="$U/store"
    # Blanks, a quotation mark, a backslash, a dollar and an umlaut exercise the quoting.
    local PREFIX="$U/Programme/Mein \"Quorvel\" \\ \$HOME Gedächtnis"
    local DATA="$U/Dokumente/Tessarin/Quorvel/Daten"
    export QUORVEL_SETTINGS_DIR="$STORE"

    echo "# install from the medium's own folder, quoting in the entries"
    check "install succeeds" quiet "$M/Setup_Q" --prefix "$PREFIX/"
    check "program installed and executable" test -x "$PREFIX/Quorvel"
    for f in BMP/Titel.bmp BMP/sub/nested.bmp WAV/JINGLE.WAV HLP/hlp1.rtf std.cfg bmp.cfg credits.txt; do
        check "$f installed" cmp -s "$M/$f" "$PREFIX/$f"
    done
    check "uninstaller kept with the installation" test -x "$PREFIX/Setup_Q"
    check "launcher and icons of the medium not copied as payload" \
        bash -c '[ ! -e "$0/QuorvelAutostart" ] && [ ! -e "$0/icons" ]' "$PREFIX"
    check "program key Path" value_is "$STORE/Tessarin/QuorvelHome.conf" Path "$PREFIX"
    check "program key Wav" value_is "$STORE/Tessarin/QuorvelHome.conf" Wav "$PREFIX/WAV"
    check "program key Bmp" value_is "$STORE/Tessarin/QuorvelHome.conf" Bmp "$PREFIX/BMP"
    check "program key Hlp" value_is "$STORE/Tessarin/QuorvelHome.conf" Hlp "$PREFIX/HLP"
    check "launcher key Path" value_is "$STORE/Tessarin/Quorvel.conf" Path "$PREFIX"
    check "menu entry starts exactly this program" \
        [ "$(desktop_program "$HOME/.local/share/applications/quorvel.desktop")" = "$PREFIX/Quorvel" ]

    echo "# reinstall after the medium changed"
    rm "$M/WAV/JINGLE.WAV"
    printf 'new' >"$M/WAV/HUND.WAV"
    check "reinstall succeeds" quiet "$M/Setup_Q" --prefix "$PREFIX"
    check "file the medium no longer has is gone" absent "$PREFIX/WAV/JINGLE.WAV"
    check "new file installed" test -f "$PREFIX/WAV/HUND.WAV"
    check "reinstall from the installation itself keeps its uninstaller" \
        quiet "$PREFIX/Setup_Q" --source "$M" --prefix "$PREFIX"
    check "uninstaller still there" test -x "$PREFIX/Setup_Q"
    printf 'wav' >"$M/WAV/JINGLE.WAV"
    rm "$M/WAV/HUND.WAV"

    echo "# uninstall leaves the detectives' data alone"
    mkdir -p "$DATA" "$PREFIX/Daten"
    printf 'user' >"$DATA/user.lst"
    printf 'mnu' >"$DATA/Anna.mnu"
    printf 'mine' >"$PREFIX/Daten/Notizen.txt"
    check "uninstall via the installed Setup_Q, install directory from the store" quiet "$PREFIX/Setup_Q" --uninstall
    for f in Quorvel Setup_Q std.cfg bmp.cfg credits.txt BMP WAV HLP .quorvel-installed; do
        check "$f removed" absent "$PREFIX/$f"
    done
    check "program key removed" absent "$STORE/Tessarin/QuorvelHome.conf"
    check "launcher key removed" absent "$STORE/Tessarin/Quorvel.conf"
    check "data folder untouched" cmp -s <(cat "$DATA/user.lst" "$DATA/Anna.mnu") <(printf 'usermnu')
    check "foreign file in the install directory untouched" test -f "$PREFIX/Daten/Notizen.txt"
    check "second uninstall reports nothing to remove" bash -c '! "$0" --uninstall --prefix "$1" 2>/dev/null' \
        "$M/Setup_Q" "$PREFIX"

    echo "# entries that name another installation stay"
    check "install A" quiet "$M/Setup_Q" --prefix "$U/a"
    check "install B" quiet "$M/Setup_Q" --prefix "$U/b"
    check "uninstall A" quiet "$M/Setup_Q" --uninstall --prefix "$U/a"
    check "A removed" absent "$U/a"
    check "entries still name B" value_is "$STORE/Tessarin/Quorvel.conf" Path "$U/b"
    check "B untouched" test -x "$U/b/Quorvel"
    check "uninstall B" quiet "$M/Setup_Q" --uninstall --prefix "$U/b"
    check "store folder emptied" absent "$STORE/Tessarin"

    echo "# prefix from the environment, relative prefix"
    check "QUORVEL_PREFIX gives the install directory" quiet env QUORVEL_PREFIX="$U/env" "$M/Setup_Q"
    check "installed there" test -x "$U/env/Quorvel"
    check "uninstall with QUORVEL_PREFIX" quiet env QUORVEL_PREFIX="$U/env" "$M/Setup_Q" --uninstall
    check "relative prefix is made absolute" bash -c 'cd "$1" && "$2" --prefix rel >/dev/null' _ "$U" "$M/Setup_Q"
    check "relative install registered absolute" value_is "$STORE/Tessarin/Quorvel.conf" Path "$U/rel"
    check "uninstall relative" quiet "$M/Setup_Q" --uninstall

    echo "# failures"
    mv "$M/bmp.cfg" "$M/bmp.cfg.away"
    check "incomplete medium refused" bash -c '! "$0" --prefix "$1" 2>/dev/null' "$M/Setup_Q" "$U/broken"
    check "nothing installed from it" absent "$U/broken"
    check "no entries written" absent "$STORE/Tessarin/Quorvel.conf"
    mv "$M/bmp.cfg.away" "$M/bmp.cfg"
    printf 'x' >"$U/not-a-folder"
    check "store that cannot be written refused" \
        bash -c '! QUORVEL_SETTINGS_DIR="$1" "$0" --prefix "$2" 2>/dev/null' "$M/Setup_Q" "$U/not-a-folder/store" "$U/c"
    check "nothing copied when the store cannot be written" absent "$U/c/Quorvel"
    check "installing onto the medium itself refused" bash -c '! "$0" --prefix "$1" 2>/dev/null' "$M/Setup_Q" "$M"
    check "control characters in the prefix refused" bash -c '! "$0" --prefix "$1" 2>/dev/null' "$M/Setup_Q" "$U/x
y"
    check "for all users without rights refused in German" \
        bash -c 'env -u QUORVEL_SETTINGS_DIR "$0" --system --prefix "$1" 2>&1 >/dev/null | grep -q "Administratorrechte"' "$M/Setup_Q" "$U/sys"
    check "nothing copied without rights" absent "$U/sys/Quorvel"

    echo "# a tampered list never reaches outside the install directory"
    check "install D" quiet "$M/Setup_Q" --prefix "$U/d"
    printf 'keep' >"$U/outside.txt"
    printf '../outside.txt\n%s\n' "$U/outside.txt" >>"$U/d/.quorvel-installed"
    check "uninstall D" quiet "$M/Setup_Q" --uninstall --prefix "$U/d"
    check "file outside kept" test -f "$U/outside.txt"
    unset QUORVEL_SETTINGS_DIR
}

# --- as root: for all users, and the package manager's folders ----------------------------

system_section() {
    local M="$T/medium"
    mount --make-rprivate /
    for d in /opt /etc/xdg /usr/local/share; do mount -t tmpfs tmpfs "$d" || { echo "FAIL - private $d"; exit 1; }; done
    unset QUORVEL_SETTINGS_DIR XDG_CONFIG_DIRS QUORVEL_PREFIX
    export QUORVEL_SETUP_QUIET=1

    echo "# root, nothing given: for all users"
    check "install succeeds" quiet "$M/Setup_Q"
    check "program in /opt/quorvel" test -x /opt/quorvel/Quorvel
    check "program key in /etc/xdg" value_is /etc/xdg/Tessarin/QuorvelHome.conf Path /opt/quorvel
    check "launcher key in /etc/xdg" value_is /etc/xdg/Tessarin/Quorvel.conf Path /opt/quorvel
    check "menu entry in /usr/local/share" \
        [ "$(desktop_program /usr/local/share/applications/quorvel.desktop)" = /opt/quorvel/Quorvel ]
    check "icon in /usr/local/share" is_png /usr/local/share/icons/hicolor/64x64/apps/quorvel.png
    check "found by the program and the launcher of any user" \
        [ "$(HOME=/nonexistent "$PROBE")" = "program /opt/quorvel"$'\n'"launcher /opt/quorvel" ]
    check "uninstall" quiet /opt/quorvel/Setup_Q --uninstall

    echo "# started through pkexec: it reports in lines to the Setup_Q that started it"
    local report
    report=$("$M/Setup_Q" --system --report --source "$M" 2>/dev/null)
    check "reports progress, then that it is done" \
        bash -c 'head -n 1 <<<"$0" | grep -q "^FORTSCHRITT 0 " && grep -q "^FORTSCHRITT 9[0-9] " <<<"$0" && [ "$(tail -n 1 <<<"$0")" = FERTIG ]' "$report"
    check "installed for all users" test -x /opt/quorvel/Quorvel
    check "uninstall" quiet /opt/quorvel/Setup_Q --uninstall
    check "all gone" bash -c '[ ! -e /opt/quorvel ] && [ ! -e /etc/xdg/Tessarin ] && [ ! -e /usr/local/share/applications/quorvel.desktop ] && [ ! -e /usr/local/share/icons/hicolor/64x64/apps/quorvel.png ]'

    echo "# a folder of the package manager is neither installed into nor removed"
    # The Debian package's mark in its folder.
    local pkg=/opt/paket
    mkdir -p "$pkg/WAV"
    printf 'marked\n' >"$pkg/.quorvel-package"
    printf 'package program\n' >"$pkg/Quorvel"
    printf 'package sound\n' >"$pkg/WAV/JINGLE.WAV"
    local out
    out=$("$M/Setup_Q" --prefix "$pkg" 2>&1)
    check "install over the package's folder refused" [ $? != 0 ]
    check "refusal says so in German" grep -q 'gehört zum Paket „quorvel“' <<<"$out"
    check "reported as an error line through pkexec" \
        bash -c '"$0" --system --report --prefix "$1" | grep -q "^FEHLER Der Ordner „$1“ gehört zum Paket"' "$M/Setup_Q" "$pkg"
    check "package's files unchanged" [ "$(cat "$pkg/Quorvel" "$pkg/WAV/JINGLE.WAV")" = "package program"$'\n'"package sound" ]
    check "no list of installed files left there" absent "$pkg/.quorvel-installed"
    # An old Setup_Q installation that the package was installed over.
    printf 'Quorvel\nWAV/JINGLE.WAV\n' >"$pkg/.quorvel-installed"
    mkdir -p /etc/xdg/Tessarin
    printf '[General]\nPath="%s"\n' "$pkg" >/etc/xdg/Tessarin/Quorvel.conf
    out=$("$M/Setup_Q" --uninstall --prefix "$pkg" 2>&1)
    check "uninstall of the package's folder refused" [ $? != 0 ]
    check "refusal points to the package manager" grep -q 'Paketverwaltung' <<<"$out"
    check "package's files kept" [ "$(cat "$pkg/Quorvel" "$pkg/WAV/JINGLE.WAV")" = "package program"$'\n'"package sound" ]
    check "package's store entry kept" value_is /etc/xdg/Tessarin/Quorvel.conf Path "$pkg"
    check "install elsewhere for all users refused while the package is registered" \
        bash -c '! "$0" --prefix /opt/anders >/dev/null 2>&1 && [ ! -e /opt/anders ]' "$M/Setup_Q"
    check "the package's store entry still names it" value_is /etc/xdg/Tessarin/Quorvel.conf Path "$pkg"
    # A folder dpkg knows (any package's).
    if command -v dpkg-query >/dev/null; then
        local owned
        owned=$(dpkg-query -L base-files 2>/dev/null | grep -m1 '^/usr/share/doc/base-files$')
        if [ -n "$owned" ]; then
            check "install into a folder dpkg knows refused" bash -c '! "$0" --prefix "$1" >/dev/null 2>&1' "$M/Setup_Q" "$owned"
            check "nothing copied there" absent "$owned/.quorvel-installed"
        fi
    fi
}

case $SECTION in
user)
    T=$4
    user_section
    finish
    ;;
system)
    T=$4
    system_section
    finish
    ;;
esac

# --- main: lay out the medium, run the two sections --------------------------------------

T=$(mktemp -d "${TMPDIR:-/tmp}/setup_q_test.XXXXXX")
trap 'rm -rf "$T"' EXIT
chmod 755 "$T"
make_medium "$T/medium"
mkdir -p "$T/home"
me=$(realpath "$0")
run_user_section() {
    local how=()
    if [ "$(id -u)" = 0 ]; then
        chown -R 65534:65534 "$T/home" "$T/medium"
        how=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    (cd "$T/home" && "${how[@]}" env -i HOME="$T/home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
        bash "$me" --section user "$SETUP" "$INI" "$PROBE" "$T")
}
run_user_section || failures=$((failures + 1))
if [ "$(id -u)" = 0 ] && command -v unshare >/dev/null && unshare -m true 2>/dev/null; then
    chown -R 0:0 "$T/medium"
    unshare -m bash "$me" --section system "$SETUP" "$INI" "$PROBE" "$T" || failures=$((failures + 1))
else
    echo "skipped: the install for all users needs root and mount namespaces"
fi
finish
