#!/bin/bash
# The Debian package: built with CPack from the laid-out installation, looked
# at (contents, stripped program, copyright, changelog, description, icon,
# lintian), then installed and removed with dpkg inside a private mount
# namespace (/usr seen through an overlay, own /opt and /etc/xdg, a copy of
# dpkg's database), so the machine itself is never changed.
# With Xvfb and xdotool the installed program is also started and must reach
# its door screen, finding its media through the entries the package wrote.
# The medium's installer, run as root over the installed package, must
# neither install into its folder nor remove anything of it.
#   deb_package_test.sh <build folder> <packaged installation> <ini-value reader> <Setup_Q>
# Exit 77 (skipped) without root, mount namespaces, or a complete build.
set -u

BUILD=$1
LAYOUT=$2
INI=$3
SETUP=$4
skip() {
    echo "skipped: $*"
    exit 77
}

[ "$(id -u)" = 0 ] || skip "needs root for dpkg"
command -v dpkg >/dev/null && command -v unshare >/dev/null || skip "needs dpkg and unshare"
unshare -m true 2>/dev/null || skip "mount namespaces not available"
for f in Quorvel libquorvel_media.so std.cfg bmp.cfg credits.txt BMP WAV HLP; do
    [ -e "$LAYOUT/$f" ] || skip "$LAYOUT/$f not built yet"
done

T=$(mktemp -d "${TMPDIR:-/tmp}/deb_test.XXXXXX")
trap 'rm -rf "$T"' EXIT

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$T/pkg" >"$T/cpack.log" 2>&1 || {
    cat "$T/cpack.log"
    echo "FAIL - cpack"
    exit 1
}
DEB=$(ls "$T"/pkg/quorvel_*.deb)
DBGSYM=$(ls "$T"/pkg/quorvel-dbgsym_*.ddeb 2>/dev/null)

failures=0
check() {
    local what=$1
    shift
    if "$@"; then echo "ok   - $what"; else
        echo "FAIL - $what"
        failures=$((failures + 1))
    fi
}
field() { dpkg-deb -f "$DEB" "$1"; }
depends_on() { field Depends | tr ',' '\n' | sed 's/^ *//' | grep -q "^$1\b"; }

for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6multimedia6 qt6-qpa-plugins; do
    check "depends on $lib" depends_on "$lib"
done
check "maintainer scripts present" bash -c 'dpkg-deb --ctrl-tarfile "$0" | tar -t | grep postinst >/dev/null && dpkg-deb --ctrl-tarfile "$0" | tar -t | grep prerm >/dev/null' "$DEB"
contents() { dpkg-deb -c "$DEB" | awk '{ print $NF }' | sed 's|^\./|/|'; }
has() { contents | grep -qx "$1"; }
for f in /usr/lib/quorvel/Quorvel /usr/lib/quorvel/libquorvel_media.so /usr/lib/quorvel/std.cfg \
    /usr/lib/quorvel/bmp.cfg /usr/lib/quorvel/credits.txt /usr/lib/quorvel/.quorvel-package \
    /usr/share/applications/quorvel.desktop /usr/share/icons/hicolor/48x48/apps/quorvel.png \
    /usr/share/icons/hicolor/256x256/apps/quorvel.png /usr/share/doc/quorvel/copyright \
    /usr/share/doc/quorvel/changelog.gz; do
    check "packaged: $f" has "$f"
done
nothing_in_opt() { ! contents | grep -q '^/opt'; }
check "nothing in /opt, not /opt itself" nothing_in_opt
for d in BMP WAV HLP; do
    n_built=$(find "$LAYOUT/$d" -type f | wc -l)
    n_pkg=$(contents | grep -c "^/usr/share/quorvel/$d/.*[^/]$")
    check "all $n_built files of $d packaged in /usr/share/quorvel" [ "$n_built" = "$n_pkg" ]
done

dpkg-deb -x "$DEB" "$T/x"
stripped() { [ -f "$1" ] && ! readelf -S "$1" | grep -qE ' \.(symtab|debug_[a-z]+) '; }
check "program stripped" stripped "$T/x/usr/lib/quorvel/Quorvel"
check "sound module stripped" stripped "$T/x/usr/lib/quorvel/libquorvel_media.so"
# Hardened as Debian's own packages: position-independent, relocations
# read-only and bound at start, the stack protector and the checked
# string and memory functions in use.
for f in Quorvel libquorvel_media.so; do
    elf="$T/x/usr/lib/quorvel/$f"
    check "$f: position-independent" bash -c 'readelf -h "$0" | grep -q "Type: *DYN"' "$elf"
    check "$f: RELRO" bash -c 'readelf -lW "$0" | grep -q GNU_RELRO' "$elf"
    check "$f: bound at start (BIND_NOW)" bash -c 'readelf -dW "$0" | grep -Eq "BIND_NOW|FLAGS_1.*NOW"' "$elf"
    check "$f: stack protector" bash -c 'readelf -sW --dyn-syms "$0" | grep -q __stack_chk_fail' "$elf"
done
check "Quorvel: checked string and memory functions (_FORTIFY_SOURCE)" \
    bash -c 'readelf -sW --dyn-syms "$0" | grep -Eq "__[a-z0-9_]+_chk@"' "$T/x/usr/lib/quorvel/Quorvel"
# The debug symbols in their own package, found by the programs' build IDs.
check "debug symbols package built" [ -n "$DBGSYM" ]
if [ -n "$DBGSYM" ]; then
    dpkg-deb -x "$DBGSYM" "$T/dbg"
    check "debug symbols package depends on this version" \
        bash -c '[ "$(dpkg-deb -f "$0" Depends)" = "quorvel (= $1)" ]' "$DBGSYM" "$(field Version)"
    for f in Quorvel libquorvel_media.so; do
        id=$(readelf -n "$T/x/usr/lib/quorvel/$f" | sed -n 's/.*Build ID: *//p')
        check "$f: its debug symbols under /usr/lib/debug/.build-id" \
            bash -c 'readelf -S "$0" | grep -q " .debug_info "' "$T/dbg/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
    done
    echo "     debug symbols package $(stat -c %s "$DBGSYM") bytes, installed $(dpkg-deb -f "$DBGSYM" Installed-Size) KiB"
fi
check "copyright in the machine-readable format" \
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$T/x/usr/share/doc/quorvel/copyright"
check "changelog compressed with gzip -9n, headed by this version" \
    bash -c '[ "$(head -c 4 "$0" | od -An -tx1 | tr -d " \n")" = 1f8b0800 ] && gzip -dc "$0" | head -n 1 | grep -q "^quorvel ($1) "' \
    "$T/x/usr/share/doc/quorvel/changelog.gz" "$(field Version)"
check "German description" bash -c 'field() { dpkg-deb -f "$0" Description; }; field | grep -q "Gedächtnis" && field | grep -q "Übungen"' "$DEB"
check "menu entry has the icon" grep -qx 'Icon=quorvel' "$T/x/usr/share/applications/quorvel.desktop"
check "menu entry starts the program" grep -qx 'Exec=/usr/lib/quorvel/Quorvel' "$T/x/usr/share/applications/quorvel.desktop"
echo "     package $(stat -c %s "$DEB") bytes, installed $(field Installed-Size) KiB"

# lintian: no error. What it still says is listed in docs/INSTALL.md.
if command -v lintian >/dev/null; then
    lintian --tag-display-limit 0 "$DEB" $DBGSYM >"$T/lintian.log" 2>&1
    sed 's/^/     lintian: /' "$T/lintian.log"
    check "lintian reports no error" bash -c '! grep -q "^E: " "$0"' "$T/lintian.log"
else
    check "lintian installed (scripts/install-packages.sh)" false
fi

# Inside the namespace: install, look, remove, look again. Results come back
# as "ok"/"FAIL" lines on stdout.
store_before=$(ls -la /etc/xdg/Tessarin 2>&1)
opt_before=$([ -e /opt/quorvel ] && echo yes)
mkdir -p "$T/dpkg" "$T/data"
cp -a /var/lib/dpkg/. "$T/dpkg/"
printf 'user' >"$T/data/user.lst"
mkdir -p "$T/usr-upper" "$T/usr-work" "$T/medium"
cp "$SETUP" "$T/medium/Setup_Q"
for f in Quorvel std.cfg bmp.cfg; do printf 'medium\n' >"$T/medium/$f"; done
mkdir -p "$T/medium/BMP" "$T/medium/WAV" "$T/medium/HLP"
unshare -m bash -s "$DEB" "$INI" "$T" "$(dirname "$0")/../../scripts/xvfb.sh" >"$T/inside.log" 2>&1 <<'INSIDE'
set -u
DEB=$1 INI=$2 T=$3 XVFB_HELPER=$4
mount --make-rprivate /
for d in /opt /etc/xdg; do mount -t tmpfs tmpfs "$d"; done
mount -t overlay overlay -o "lowerdir=/usr,upperdir=$T/usr-upper,workdir=$T/usr-work" /usr || echo "FAIL - /usr overlay"
mount --bind "$T/dpkg" /var/lib/dpkg
say() { if eval "$2"; then echo "ok   - $1"; else echo "FAIL - $1"; fi; }
dpkg --log=/dev/null -i "$DEB" >/dev/null 2>&1; echo "dpkg -i exit $?"
say "installed program" '[ -x /usr/lib/quorvel/Quorvel ]'
say "installed media" '[ -d /usr/share/quorvel/BMP ] && [ -d /usr/share/quorvel/WAV ] && [ -d /usr/share/quorvel/HLP ]'
say "program key Path" '[ "$("$INI" /etc/xdg/Tessarin/QuorvelHome.conf Path)" = /usr/lib/quorvel ]'
say "program key Wav" '[ "$("$INI" /etc/xdg/Tessarin/QuorvelHome.conf Wav)" = /usr/share/quorvel/WAV ]'
say "program key Bmp" '[ "$("$INI" /etc/xdg/Tessarin/QuorvelHome.conf Bmp)" = /usr/share/quorvel/BMP ]'
say "program key Hlp" '[ "$("$INI" /etc/xdg/Tessarin/QuorvelHome.conf Hlp)" = /usr/share/quorvel/HLP ]'
say "launcher key Path" '[ "$("$INI" /etc/xdg/Tessarin/Quorvel.conf Path)" = /usr/lib/quorvel ]'
say "desktop entry" '[ -f /usr/share/applications/quorvel.desktop ]'
# The medium's installer, as root, over the installed package.
QUORVEL_SETUP_QUIET=1 "$T/medium/Setup_Q" --prefix /usr/lib/quorvel >"$T/setup-over.log" 2>&1
say "medium's installer refuses the package's folder" '[ $? != 0 ] && grep -q "gehört zum Paket „quorvel“" "$T/setup-over.log"'
QUORVEL_SETUP_QUIET=1 "$T/medium/Setup_Q" >"$T/setup-default.log" 2>&1
say "medium's installer installs nothing for all users beside the package" '[ $? != 0 ] && [ ! -e /opt/quorvel ] && grep -q "schon mit dem Paket" "$T/setup-default.log"'
printf 'Quorvel\nstd.cfg\nWAV/N1.WAV\n' >/usr/lib/quorvel/.quorvel-installed
QUORVEL_SETUP_QUIET=1 "$T/medium/Setup_Q" --uninstall --prefix /usr/lib/quorvel >"$T/setup-remove.log" 2>&1
say "medium's uninstaller refuses the package's folder" '[ $? != 0 ] && grep -q Paketverwaltung "$T/setup-remove.log"'
rm -f /usr/lib/quorvel/.quorvel-installed
say "every file of the package still there, unchanged" '[ -z "$(dpkg --verify quorvel 2>&1)" ]'
say "the package's entries still there" '[ "$("$INI" /etc/xdg/Tessarin/Quorvel.conf Path)" = /usr/lib/quorvel ]'
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    # On a busy machine the display can take several seconds to come up.
    source "$XVFB_HELPER"
    start_xvfb "$T/display" "$T/xvfb.log"
    say "virtual display started" '[ -s "$T/display" ] && xdotool getmouselocation >/dev/null 2>&1'
    # Only the package's own entries in /etc/xdg tell the program where its media are.
    unset QUORVEL_SETTINGS_DIR XDG_CONFIG_DIRS QT_QPA_PLATFORM
    mkdir -p "$T/tmp" "$T/runtime" "$T/docs"
    chmod 700 "$T/runtime"
    # A program that could not reach the display (seen once in a while on a
    # loaded machine) is started again, at most three times in all; any other
    # end of the program is a failure at once.
    door=
    for attempt in 1 2 3; do
        (cd / && TMPDIR="$T/tmp" XDG_RUNTIME_DIR="$T/runtime" QUORVEL_DOCUMENTS_DIR="$T/docs" \
            exec /usr/lib/quorvel/Quorvel) >"$T/program.log" 2>&1 &
        PROGRAM=$!
        for _ in $(seq 600); do
            door=$(xdotool search --all --onlyvisible --pid "$PROGRAM" --name '^Eintritt zum Programm$' 2>/dev/null)
            [ -n "$door" ] && break
            kill -0 "$PROGRAM" 2>/dev/null || break
            sleep 0.1
        done
        [ -n "$door" ] && break
        grep -q "could not connect to display" "$T/program.log" || break
        echo "note - attempt $attempt: the program could not connect to $DISPLAY; the display answers: $(xdotool getmouselocation 2>&1)"
        sleep 1
    done
    say "installed program reaches its door screen" '[ -n "$door" ]'
    [ -n "$door" ] || {
        echo "--- program output:"
        tail -n 20 "$T/program.log"
        echo "--- Xvfb output:"
        tail -n 20 "$T/xvfb.log"
    }
    kill "$PROGRAM" "$XVFB_PID" 2>/dev/null
    wait "$PROGRAM" "$XVFB_PID" 2>/dev/null
fi
dpkg --log=/dev/null -r quorvel >/dev/null 2>&1; echo "dpkg -r exit $?"
say "program removed" '[ ! -e /usr/lib/quorvel ] && [ ! -e /usr/share/quorvel ]'
say "entries removed" '[ ! -e /etc/xdg/Tessarin ]'
say "data folder untouched" '[ "$(cat "$T/data/user.lst")" = user ]'
INSIDE
cat "$T/inside.log"
check "dpkg -i succeeded" grep -q "^dpkg -i exit 0$" "$T/inside.log"
check "dpkg -r succeeded" grep -q "^dpkg -r exit 0$" "$T/inside.log"
check "every check inside ran and passed" bash -c '! grep -q "^FAIL" "$0" && grep -q "^ok   - data folder untouched$" "$0"' "$T/inside.log"
check "machine's own store unchanged" [ "$store_before" = "$(ls -la /etc/xdg/Tessarin 2>&1)" ]
check "machine's own /opt unchanged" [ ! -e /opt/quorvel ] || [ "$opt_before" = yes ]
check "machine's own /usr unchanged" [ ! -e /usr/lib/quorvel ] && [ ! -e /usr/share/quorvel ]

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
