#!/bin/bash
# Setup_Q on a made-up medium: install into a temporary prefix with the
# settings store redirected, check the entries as the settings reader sees
# them, reinstall, uninstall, and make sure the detectives' data survive.
#   setup_q_test.sh <Setup_Q> <ini-value reader>
set -u

SETUP=$1
INI=$2
T=$(mktemp -d "${TMPDIR:-/tmp}/setup_q_test.XXXXXX")
trap 'rm -rf "$T"' EXIT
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
absent() { [ ! -e "$1" ] && [ ! -L "$1" ]; }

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
    cp "$SETUP" "$m/Setup_Q"
    chmod 755 "$m/Setup_Q"
}

MEDIUM="$T/medium"
make_medium "$MEDIUM"
STORE="$T/store"
# Blanks, a quotation mark, a backslash and an umlaut exercise the INI quoting.
PREFIX="$T/Programme/Mein \"Quorvel\" \\ Gedächtnis"
DATA="$T/Dokumente/Tessarin/Quorvel/Daten"
export QUORVEL_SETTINGS_DIR="$STORE"
export QUORVEL_SETUP_QUIET=1
unset QUORVEL_PREFIX

echo "# install from the medium's own folder"
check "install succeeds" "$MEDIUM/Setup_Q" --prefix "$PREFIX/"
check "program installed and executable" test -x "$PREFIX/Quorvel"
for f in BMP/Titel.bmp BMP/sub/nested.bmp WAV/JINGLE.WAV HLP/hlp1.rtf std.cfg bmp.cfg credits.txt; do
    check "$f installed" cmp -s "$MEDIUM/$f" "$PREFIX/$f"
done
check "uninstaller kept with the installation" test -x "$PREFIX/Setup_Q"
check "launcher and installer of the medium not copied as payload" absent "$PREFIX/QuorvelAutostart"
check "program key Path" value_is "$STORE/Tessarin/QuorvelHome.conf" Path "$PREFIX"
check "program key Wav" value_is "$STORE/Tessarin/QuorvelHome.conf" Wav "$PREFIX/WAV"
check "program key Bmp" value_is "$STORE/Tessarin/QuorvelHome.conf" Bmp "$PREFIX/BMP"
check "program key Hlp" value_is "$STORE/Tessarin/QuorvelHome.conf" Hlp "$PREFIX/HLP"
check "launcher key Path" value_is "$STORE/Tessarin/Quorvel.conf" Path "$PREFIX"

echo "# reinstall after the medium changed"
rm "$MEDIUM/WAV/JINGLE.WAV"
printf 'new' >"$MEDIUM/WAV/HUND.WAV"
check "reinstall succeeds" "$MEDIUM/Setup_Q" --prefix "$PREFIX"
check "file the medium no longer has is gone" absent "$PREFIX/WAV/JINGLE.WAV"
check "new file installed" test -f "$PREFIX/WAV/HUND.WAV"
check "reinstall from the installation itself keeps its uninstaller" \
    "$PREFIX/Setup_Q" --source "$MEDIUM" --prefix "$PREFIX"
check "uninstaller still there" test -x "$PREFIX/Setup_Q"

echo "# uninstall leaves the detectives' data alone"
mkdir -p "$DATA" "$PREFIX/Daten"
printf 'user' >"$DATA/user.lst"
printf 'mnu' >"$DATA/Anna.mnu"
printf 'mine' >"$PREFIX/Daten/Notizen.txt"
check "uninstall via the installed Setup_Q, install directory from the store" "$PREFIX/Setup_Q" --uninstall
for f in Quorvel Setup_Q std.cfg bmp.cfg credits.txt BMP WAV HLP .quorvel-installed; do
    check "$f removed" absent "$PREFIX/$f"
done
check "program key removed" absent "$STORE/Tessarin/QuorvelHome.conf"
check "launcher key removed" absent "$STORE/Tessarin/Quorvel.conf"
check "data folder untouched" cmp -s <(cat "$DATA/user.lst" "$DATA/Anna.mnu") <(printf 'usermnu')
check "foreign file in the install directory untouched" test -f "$PREFIX/Daten/Notizen.txt"
check "second uninstall reports nothing to remove" bash -c '! "$0" --uninstall --prefix "$1" 2>/dev/null' \
    "$MEDIUM/Setup_Q" "$PREFIX"

echo "# entries that name another installation stay"
A="$T/a"
B="$T/b"
check "install A" "$MEDIUM/Setup_Q" --prefix "$A"
check "install B" "$MEDIUM/Setup_Q" --prefix "$B"
check "uninstall A" "$MEDIUM/Setup_Q" --uninstall --prefix "$A" >/dev/null
check "A removed" absent "$A"
check "entries still name B" value_is "$STORE/Tessarin/Quorvel.conf" Path "$B"
check "B untouched" test -x "$B/Quorvel"
check "uninstall B" "$MEDIUM/Setup_Q" --uninstall --prefix "$B"
check "store folder emptied" absent "$STORE/Tessarin"

echo "# prefix from the environment, relative prefix"
check "QUORVEL_PREFIX gives the install directory" env QUORVEL_PREFIX="$T/env" "$MEDIUM/Setup_Q"
check "installed there" test -x "$T/env/Quorvel"
check "uninstall with QUORVEL_PREFIX" env QUORVEL_PREFIX="$T/env" "$MEDIUM/Setup_Q" --uninstall
check "relative prefix is made absolute" bash -c 'cd "$1" && "$2" --prefix rel' _ "$T" "$MEDIUM/Setup_Q"
check "relative install registered absolute" value_is "$STORE/Tessarin/Quorvel.conf" Path "$T/rel"
check "uninstall relative" "$MEDIUM/Setup_Q" --uninstall

echo "# failures"
rm "$MEDIUM/bmp.cfg"
check "incomplete medium refused" bash -c '! "$0" --prefix "$1" 2>/dev/null' "$MEDIUM/Setup_Q" "$T/broken"
check "nothing installed from it" absent "$T/broken"
check "no entries written" absent "$STORE/Tessarin/Quorvel.conf"
printf 'cfg' >"$MEDIUM/bmp.cfg"
printf 'x' >"$T/not-a-folder"
check "store that cannot be written refused" \
    bash -c '! QUORVEL_SETTINGS_DIR="$1" "$0" --prefix "$2" 2>/dev/null' "$MEDIUM/Setup_Q" "$T/not-a-folder/store" "$T/c"
check "nothing copied when the store cannot be written" absent "$T/c/Quorvel"
check "installing onto the medium itself refused" bash -c '! "$0" --prefix "$1" 2>/dev/null' "$MEDIUM/Setup_Q" "$MEDIUM"
check "control characters in the prefix refused" bash -c '! "$0" --prefix "$1" 2>/dev/null' "$MEDIUM/Setup_Q" "$T/x
y"

echo "# a tampered list never reaches outside the install directory"
check "install D" "$MEDIUM/Setup_Q" --prefix "$T/d"
printf 'keep' >"$T/outside.txt"
printf '../outside.txt\n%s\n' "$T/outside.txt" >>"$T/d/.quorvel-installed"
check "uninstall D" "$MEDIUM/Setup_Q" --uninstall --prefix "$T/d"
check "file outside kept" test -f "$T/outside.txt"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
