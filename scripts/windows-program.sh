#!/usr/bin/env bash
# Builds the Windows program and lays out its installation medium in OUT:
#   QuorvelAutostart.exe (with its title picture and the Qt DLLs it needs)
#   Setup_Q.exe          (NSIS; holds Quorvel.exe, the sound module, Qt,
#                         the MinGW runtime and the installation data)
# The installation data come from the Linux build (the data generator runs
# here); Qt for Windows from the archive in third_party/qt6-mingw64.
#   windows-program.sh OUT [Linux build folder] [Windows build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:?windows-program.sh OUT}" && cd "$1" && pwd)"
host="${2:-$root/build-ci/main}"
build="${3:-$root/build-ci/windows/program}"
jobs="${QUORVEL_JOBS:-$(nproc)}"
mingw=/usr/x86_64-w64-mingw32
gcclib="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"

# The installation data and the launcher's picture from the Linux build.
if [ ! -f "$host/CMakeCache.txt" ]; then
  cmake -S "$root" --preset main -B "$host" >/dev/null
fi
cmake --build "$host" -j"$jobs" --target installation_data quorvel_autostart_picture >/dev/null

cmake -S "$root" --preset windows-program -B "$build" -DQUORVEL_EXTERNAL_LAYOUT="$host/bin" >/dev/null
cmake --build "$build" -j"$jobs" --target Quorvel QuorvelAutostart quorvel_media
qt="$(sed -n 's/^QUORVEL_QT_WINDOWS_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")"
[ -d "$qt" ] || qt="$build/qt-6.4.2-mingw64"

# What a Qt program needs beside it: the DLLs, the plugins, qt.conf that
# tells Qt where they are, the German texts of Qt's dialogs, the runtime.
qt_beside() { # folder, Qt modules...
  local dest="$1"; shift
  mkdir -p "$dest/plugins/platforms" "$dest/plugins/styles" "$dest/translations"
  for m in "$@"; do cp "$qt/bin/Qt6$m.dll" "$dest/"; done
  cp "$qt/plugins/platforms/qwindows.dll" "$dest/plugins/platforms/"
  cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$dest/plugins/styles/"
  cp "$qt"/translations/*_de.qm "$dest/translations/"
  printf '[Paths]\nPrefix=.\nPlugins=plugins\nTranslations=translations\n' >"$dest/qt.conf"
  cp "$gcclib/libstdc++-6.dll" "$gcclib/libgcc_s_seh-1.dll" "$dest/"
  cp "$mingw/lib/libwinpthread-1.dll" "$dest/"
}

payload="$out/.payload"
rm -rf "$payload"
mkdir -p "$payload"
cp "$build/bin/Quorvel.exe" "$build/bin/quorvel_media.dll" "$payload/"
qt_beside "$payload" Core Gui Widgets PrintSupport Network Multimedia
if [ -d "$qt/plugins/multimedia" ]; then
  mkdir -p "$payload/plugins/multimedia"
  cp "$qt"/plugins/multimedia/*.dll "$payload/plugins/multimedia/"
fi
cp -r "$host/bin/BMP" "$host/bin/WAV" "$host/bin/HLP" "$payload/"
cp "$host/bin/std.cfg" "$host/bin/bmp.cfg" "$host/bin/credits.txt" "$payload/"
# Nothing ships with its symbols: Debian's MinGW runtime DLLs carry theirs
# (libstdc++-6.dll is 23 MB with them, 2 MB without); Qt's are stripped
# already, which strip leaves as they are.
strip_all() { (cd "$1" && find . -type f ! -path './.payload/*' \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +); }
strip_all "$payload"

# The medium: launcher, its picture and DLLs, the installer.
find "$out" -mindepth 1 -maxdepth 1 ! -name .payload -exec rm -rf {} +
cp "$build/bin/QuorvelAutostart.exe" "$host/bin/Autostart.bmp" "$out/"
qt_beside "$out" Core Gui Widgets
# Before the installer is written: it carries its payload inside the .exe.
strip_all "$out"
makensis -V2 -DPAYLOAD="$payload" -DOUTFILE="$out/Setup_Q.exe" "$root/packaging/windows/Setup_Q.nsi"
rm -rf "$payload"
echo "Windows-Installationsmedium in $out: $(du -sh "$out" | cut -f1)"
