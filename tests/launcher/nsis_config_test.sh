#!/bin/bash
# The Windows installer's CPack settings, compiled by makensis with a
# stand-in payload: the script must build a Setup_Q.exe and write and remove
# exactly the registry values the program and the launcher read.
#   nsis_config_test.sh <packaging source folder>
# Exit 77 (skipped) without makensis.
set -u
PACKAGING=$1
command -v makensis >/dev/null || { echo "skipped: needs makensis"; exit 77; }

T=$(mktemp -d "${TMPDIR:-/tmp}/nsis_test.XXXXXX")
trap 'rm -rf "$T"' EXIT
mkdir -p "$T/payload/BMP" "$T/payload/WAV" "$T/payload/HLP"
for f in Quorvel.exe std.cfg bmp.cfg credits.txt BMP/Titel.bmp WAV/0.WAV HLP/hlp1.rtf; do echo x >"$T/payload/$f"; done
cat >"$T/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(Quorvel VERSION 1.0.0 LANGUAGES NONE)
set(QUORVEL_PACKAGE_DIR ".")
install(PROGRAMS payload/Quorvel.exe DESTINATION .)
install(DIRECTORY payload/BMP payload/WAV payload/HLP DESTINATION .)
install(FILES payload/std.cfg payload/bmp.cfg payload/credits.txt DESTINATION .)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR Tessarin)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tessarin\\\\Quorvel")
include($PACKAGING/NsisInstaller.cmake)
include(CPack)
CMAKE
cmake -S "$T" -B "$T/build" >"$T/log" 2>&1 && (cd "$T/build" && cpack -G NSIS >>"$T/log" 2>&1) || {
    cat "$T/log"
    echo "FAIL - makensis did not build the installer"
    exit 1
}
NSI=$(ls "$T"/build/_CPack_Packages/*/NSIS/project.nsi)
failures=0
has() {
    if grep -qxF "  $1" "$NSI"; then echo "ok   - $1"; else
        echo "FAIL - missing: $1"
        failures=$((failures + 1))
    fi
}
[ -f "$T/build/Setup_Q.exe" ] && echo "ok   - Setup_Q.exe built" || { echo "FAIL - no Setup_Q.exe"; failures=$((failures + 1)); }
has 'WriteRegStr HKLM "Software\Tessarin\QuorvelHome" "Path" "$INSTDIR"'
has 'WriteRegStr HKLM "Software\Tessarin\QuorvelHome" "Wav" "$INSTDIR\WAV"'
has 'WriteRegStr HKLM "Software\Tessarin\QuorvelHome" "Bmp" "$INSTDIR\BMP"'
has 'WriteRegStr HKLM "Software\Tessarin\QuorvelHome" "Hlp" "$INSTDIR\HLP"'
has 'WriteRegStr HKLM "Software\Tessarin\Quorvel" "Path" "$INSTDIR"'
has 'DeleteRegKey HKLM "Software\Tessarin\QuorvelHome"'
has 'DeleteRegKey HKLM "Software\Tessarin\Quorvel"'
if grep -q 'SHCTX "Software\\Tessarin\\Quorvel"' "$NSI"; then
    echo "FAIL - CPack's own key collides with the launcher's key"
    failures=$((failures + 1))
else
    echo "ok   - CPack's own key apart from the launcher's"
fi
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
