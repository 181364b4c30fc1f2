#!/bin/bash
# The Windows installer's script, compiled by makensis with a stand-in
# payload: it must build a Setup_Q.exe (64-bit, German pages) that writes and
# removes exactly the registry values the program and the launcher read, and
# whose uninstaller leaves the detectives' data folder alone. Running it is
# the Windows stage's part (nsis_wine_test.sh, from scripts/windows-tests.sh).
#   nsis_config_test.sh <packaging source folder>
# Exit 77 (skipped) without makensis.
set -u
PACKAGING=$1
NSI="$PACKAGING/windows/Setup_Q.nsi"
command -v makensis >/dev/null || { echo "skipped: needs makensis"; exit 77; }

T=$(mktemp -d "${TMPDIR:-/tmp}/nsis_test.XXXXXX")
trap 'rm -rf "$T"' EXIT
mkdir -p "$T/payload/BMP" "$T/payload/WAV" "$T/payload/HLP"
for f in Quorvel.exe std.cfg bmp.cfg credits.txt BMP/Titel.bmp WAV/0.WAV HLP/hlp1.rtf; do echo x >"$T/payload/$f"; done
makensis -V2 -DPAYLOAD="$T/payload" -DOUTFILE="$T/Setup_Q.exe" "$NSI" >"$T/log" 2>&1 || {
    cat "$T/log"
    echo "FAIL - makensis did not build the installer"
    exit 1
}
failures=0
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }
has() {
    if grep -qF "$1" "$NSI"; then echo "ok   - $1"; else fail "missing: $1"; fi
}
[ -f "$T/Setup_Q.exe" ] && echo "ok   - Setup_Q.exe built" || fail "no Setup_Q.exe"
file "$T/Setup_Q.exe" | grep -q 'x86-64' && echo "ok   - a 64-bit installer" || fail "not a 64-bit installer"
has 'WriteRegStr HKLM "${HOME_KEY}" "Path" "$INSTDIR"'
has 'WriteRegStr HKLM "${HOME_KEY}" "Wav" "$INSTDIR\WAV"'
has 'WriteRegStr HKLM "${HOME_KEY}" "Bmp" "$INSTDIR\BMP"'
has 'WriteRegStr HKLM "${HOME_KEY}" "Hlp" "$INSTDIR\HLP"'
has 'WriteRegStr HKLM "${LAUNCHER_KEY}" "Path" "$INSTDIR"'
has '!define HOME_KEY "Software\Tessarin\QuorvelHome"'
has '!define LAUNCHER_KEY "Software\Tessarin\Quorvel"'
has 'DeleteRegKey HKLM "${HOME_KEY}"'
has 'DeleteRegKey HKLM "${LAUNCHER_KEY}"'
has '!insertmacro MUI_LANGUAGE "German"'
if grep -iE '^\s*(RMDir|Delete).*(DOCUMENTS|Daten)' "$NSI"; then fail "the uninstaller touches the data folder"; else
    echo "ok   - the uninstaller leaves the data folder"
fi
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
