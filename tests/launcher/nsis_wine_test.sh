#!/bin/bash
# Setup_Q.exe run under Wine with a stand-in payload: /S installs without a
# window into C:\Program Files\Tessarin\Quorvel, writes the registry values
# the program and the launcher read (64-bit view), adds the start menu entry
# and the uninstaller; the uninstaller /S removes program, entries and keys
# and leaves the detectives' folder in the common documents alone.
#   nsis_wine_test.sh <packaging source folder> <wine prefix (booted)>
set -u
PACKAGING=$1
export WINEPREFIX=$2 WINEDEBUG=-all
wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
T=$(mktemp -d "${TMPDIR:-/tmp}/nsis_wine.XXXXXX")
trap 'rm -rf "$T"' EXIT
failures=0
ok() { echo "ok   - $1"; }
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }

mkdir -p "$T/payload/BMP" "$T/payload/WAV" "$T/payload/HLP" "$T/payload/plugins/platforms"
for f in Quorvel.exe quorvel_media.dll std.cfg bmp.cfg credits.txt qt.conf BMP/Titel.bmp WAV/0.WAV HLP/hlp1.rtf \
    plugins/platforms/qwindows.dll; do echo x >"$T/payload/$f"; done
makensis -V2 -DPAYLOAD="$T/payload" -DOUTFILE="$T/Setup_Q.exe" "$PACKAGING/windows/Setup_Q.nsi" >"$T/log" 2>&1 ||
    { cat "$T/log"; echo "FAIL - makensis did not build the installer"; exit 1; }

c="$WINEPREFIX/drive_c"
home="$c/Program Files/Tessarin/Quorvel"
data="$c/users/Public/Documents/Tessarin/Quorvel/Daten"
mkdir -p "$data" && echo detective >"$data/Anna.mnu"

# A first installation: an earlier one's key would name the folder to
# install into again.
"$wine" reg delete 'HKLM\Software\Tessarin' /f >/dev/null 2>&1
"$wine" "$T/Setup_Q.exe" /S >/dev/null 2>&1
rc=$?
[ $rc = 0 ] && ok "Setup_Q.exe /S ended with 0" || fail "Setup_Q.exe /S ended with $rc"
for f in Quorvel.exe quorvel_media.dll std.cfg BMP/Titel.bmp WAV/0.WAV HLP/hlp1.rtf plugins/platforms/qwindows.dll Uninstall.exe; do
    [ -f "$home/$f" ] || fail "not installed: $f"
done
[ -f "$home/Quorvel.exe" ] && ok "program and data installed in C:\\Program Files\\Tessarin\\Quorvel"

value() { "$wine" reg query "HKLM\\$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^[[:space:]]*$2[[:space:]]*REG_SZ[[:space:]]*//p"; }
want='C:\Program Files\Tessarin\Quorvel'
for pair in "QuorvelHome|Path|$want" "QuorvelHome|Wav|$want\\WAV" "QuorvelHome|Bmp|$want\\BMP" \
    "QuorvelHome|Hlp|$want\\HLP" "Quorvel|Path|$want"; do
    IFS='|' read -r key name expected <<<"$pair"
    got=$(value "Software\\Tessarin\\$key" "$name")
    [ "$got" = "$expected" ] && ok "$key $name = $got" || fail "$key $name is '$got', not '$expected'"
done
ls "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quorvel/Quorvel.lnk" >/dev/null 2>&1 &&
    ok "start menu entry" || fail "no start menu entry"

"$wine" "$home/Uninstall.exe" /S >/dev/null 2>&1
# The uninstaller copies itself to the temporary folder and goes on there.
for _ in $(seq 1 100); do [ -e "$home/Quorvel.exe" ] || break; sleep 0.2; done
sleep 1
[ ! -e "$home/Quorvel.exe" ] && [ ! -e "$home/BMP" ] && ok "the uninstaller removed the program" || fail "program left after uninstalling"
[ -z "$(value 'Software\Tessarin\QuorvelHome' Path)" ] && [ -z "$(value 'Software\Tessarin\Quorvel' Path)" ] &&
    ok "the registry keys are gone" || fail "registry keys left after uninstalling"
[ "$(cat "$data/Anna.mnu" 2>/dev/null)" = detective ] && ok "the detectives' files stay" || fail "the detectives' files are gone"
rm -rf "$c/users/Public/Documents/Tessarin"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
