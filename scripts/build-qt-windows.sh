#!/usr/bin/env bash
# Builds Qt 6.4.2 for 64-bit Windows (MinGW-w64, posix threads, shared) from
# Debian's source packages and packs it into the archive kept in
# third_party/qt6-mingw64, with a note of the source versions, the configure
# lines and the checksum beside it. A fresh clone needs none of this: run it
# only when Qt must change.
#   build-qt-windows.sh [work folder]   (default: /tmp/qt-mingw-build)
# Needs root for apt (deb-src entry, source packages) unless the sources are
# already unpacked in the work folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="${1:-/tmp/qt-mingw-build}"
jobs="${QT_BUILD_JOBS:-2}"
version=6.4.2
base_pkg="qt6-base=6.4.2+dfsg-10"
mm_pkg="qt6-multimedia=6.4.2-5"
prefix="$work/qt-$version-mingw64"
out="$root/third_party/qt6-mingw64"
archive="$out/qt-$version-mingw64.tar.xz"
host=x86_64-w64-mingw32
start=$(date +%s)
mkdir -p "$work" "$out"
cd "$work"

# Debian's sources for the same archive as the binary packages.
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >/etc/apt/sources.list.d/debian-src.sources
  apt-get update -qq
fi
[ -d qt6-base-$version+dfsg ] || apt-get source -qq "$base_pkg"
[ -d qt6-multimedia-$version ] || apt-get source -qq "$mm_pkg"
# dpkg-source applies debian/patches while unpacking; check it.
for d in qt6-base-$version+dfsg qt6-multimedia-$version; do
  if [ -s "$d/debian/patches/series" ]; then
    [ -f "$d/.pc/applied-patches" ] || { echo "Debians Patches fehlen in $d" >&2; exit 1; }
  fi
done

# Qt Gui builds its DirectWrite font engine and font database only together
# with Direct2D, which is off here; the Windows print engine and platform
# plugin would still call into them.
base=qt6-base-$version+dfsg
for f in src/printsupport/platform/windows/qprintengine_win.cpp src/plugins/platforms/windows/qwindowsintegration.cpp; do
  if ! grep -q 'quorvel-no-direct2d' "$base/$f"; then
    sed -i -E 's/^#if QT_CONFIG\((directwrite3?)\)$/#if QT_CONFIG(\1) \&\& QT_CONFIG(direct2d) \/\/ quorvel-no-direct2d/' "$base/$f"
  fi
done

# MinGW ships the Media Foundation libraries and headers in lower case; the
# Windows audio backend of Qt Multimedia looks for the Windows SDK's spelling
# and silently drops out without these fixes.
mm=qt6-multimedia-$version
if ! grep -q 'quorvel-mingw-case' "$mm/cmake/FindWMF.cmake"; then
  sed -i -e 's/\bMf\b/mf/; s/\bMfuuid\b/mfuuid/; s/\bMfplat\b/mfplat/; s/\bMfcore\b/mfcore/; s/\bPropsys\b/propsys/' \
    -e '1i # quorvel-mingw-case: MinGW library names are lower case' "$mm/cmake/FindWMF.cmake"
  # A header included with capitals that MinGW has only in lower case.
  grep -rlE '#include <[A-Z][A-Za-z0-9_]*\.h>' "$mm/src" | while read -r f; do
    grep -oE '#include <[A-Z][A-Za-z0-9_]*\.h>' "$f" | sed -E 's/#include <(.*)>/\1/' | sort -u |
      while read -r h; do
        lower="${h,,}"
        if [ ! -f "/usr/$host/include/$h" ] && [ -f "/usr/$host/include/$lower" ]; then
          sed -i "s|#include <$h>|#include <$lower>|" "$f"
        fi
      done
  done
fi

# The video shaders need Qt Shader Tools, which would have to be built for
# Windows too; the program plays sound only, so without it they are left out.
if ! grep -q 'quorvel-no-shaders' "$mm/src/multimedia/CMakeLists.txt"; then
  sed -i -e 's/^find_package(Qt6 COMPONENTS ShaderTools)$/find_package(Qt6 QUIET OPTIONAL_COMPONENTS ShaderTools)/' \
    -e '/^find_package(Qt6 QUIET OPTIONAL_COMPONENTS ShaderTools)$/a\
# quorvel-no-shaders: without Qt Shader Tools the video shaders are left out\
if(NOT COMMAND qt_internal_add_shaders)\
  function(qt_internal_add_shaders)\
  endfunction()\
endif()' "$mm/src/multimedia/CMakeLists.txt"
  sed -i 's|^    Q_INIT_RESOURCE(shaders);$|    // quorvel-no-shaders: no video shaders are built|' "$mm/src/multimedia/video/qvideoframeformat.cpp"
fi

# The program plays sound through QAudioSink, which Qt Multimedia's library
# itself provides on Windows (WASAPI); the Windows plugin serves media
# players and cameras, which the program does not use, and does not build
# with MinGW's headers as it stands (it includes "QUrl.h"). It is left out
# unless QT_MM_WINDOWS_PLUGIN=1.
if [ "${QT_MM_WINDOWS_PLUGIN:-0}" = 0 ]; then
  sed -i 's/^    add_subdirectory(windows)$/    # add_subdirectory(windows)  quorvel: left out/' "$mm/src/plugins/multimedia/CMakeLists.txt"
fi

toolchain="$work/toolchain.cmake"
cat >"$toolchain" <<TC
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $host-gcc-posix)
set(CMAKE_CXX_COMPILER $host-g++-posix)
set(CMAKE_RC_COMPILER $host-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$host $prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TC

base_conf=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_tabletevent=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_dbus=OFF
  -DFEATURE_sql=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_direct2d=OFF -DFEATURE_freetype=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_harfbuzz=ON -DFEATURE_icu=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF -DFEATURE_openssl=OFF -DFEATURE_ssl=OFF -DFEATURE_sql=OFF
  -DFEATURE_testlib=OFF -DFEATURE_network=ON -DFEATURE_widgets=ON -DFEATURE_printsupport=ON
  -DFEATURE_png=ON -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_pcre2=ON
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_zstd=OFF
  -DFEATURE_brotli=OFF -DFEATURE_sspi=OFF -DFEATURE_schannel=OFF -DFEATURE_networklistmanager=OFF
  -DFEATURE_dtls=OFF -DFEATURE_ocsp=OFF)
mm_conf=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DQt6_DIR="$prefix/lib/cmake/Qt6"
  -DCMAKE_PREFIX_PATH="$prefix" -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DFEATURE_ffmpeg=OFF -DFEATURE_gstreamer=OFF -DFEATURE_spatialaudio=OFF
  -DFEATURE_spatialaudio_quick3d=OFF)

if [ ! -f "$prefix/bin/Qt6Core.dll" ] || [ ! -f "$prefix/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ]; then
  # A build cut short goes on where it stopped.
  if [ ! -f build-base/build.ninja ]; then
    rm -rf build-base && mkdir build-base
    (cd build-base && cmake "${base_conf[@]}" "$work/qt6-base-$version+dfsg" >configure.log 2>&1) ||
      { tail -50 build-base/configure.log; exit 1; }
  fi
  nice -n 5 cmake --build build-base -j"$jobs"
  cmake --install build-base >/dev/null
fi
if [ ! -f "$prefix/bin/Qt6Multimedia.dll" ]; then
  # A build cut short goes on where it stopped.
  if [ ! -f build-mm/build.ninja ]; then
    rm -rf build-mm && mkdir build-mm
    (cd build-mm && cmake "${mm_conf[@]}" "$work/$mm" >configure.log 2>&1) ||
      { tail -50 build-mm/configure.log; exit 1; }
  fi
  grep -iE 'WMF|Windows Media Foundation' build-mm/config.summary build-mm/configure.log | head -5 || true
  grep -qE 'Windows Media Foundation *\.+ *yes' build-mm/config.summary ||
    { echo "Qt Multimedia: Windows Media Foundation ist aus" >&2; exit 1; }
  nice -n 5 cmake --build build-mm -j"$jobs"
  cmake --install build-mm >/dev/null
fi

# German translations: Debian's are platform-independent .qm files.
mkdir -p "$prefix/translations"
for qm in qtbase_de.qm qt_de.qm qtmultimedia_de.qm; do
  [ -f /usr/share/qt6/translations/$qm ] && cp /usr/share/qt6/translations/$qm "$prefix/translations/"
done
find "$prefix" -name '*.dll' -exec $host-strip --strip-unneeded {} +

# Only what a program built against it and its installation need.
stage="$work/stage"
rm -rf "$stage" && mkdir -p "$stage"
cp -a "$prefix" "$stage/"
q="$stage/$(basename "$prefix")"
rm -rf "$q/doc" "$q/examples" "$q/mkspecs/features/data/testserver"
find "$q" -name '*.prl' -delete
tar -C "$stage" --sort=name --owner=0 --group=0 --numeric-owner --mtime='2023-01-01 00:00Z' \
  -cf - "$(basename "$prefix")" | xz -T2 -9 >"$archive"

sum=$(sha256sum "$archive" | cut -d' ' -f1)
elapsed=$(( $(date +%s) - start ))
{
  echo "Qt $version for x86_64-w64-mingw32 (MinGW-w64 g++ posix, shared), built by scripts/build-qt-windows.sh"
  echo
  echo "Debian source packages:"
  for d in qt6-base-$version+dfsg qt6-multimedia-$version; do
    echo "  $(dpkg-parsechangelog -l "$d/debian/changelog" -S Source) $(dpkg-parsechangelog -l "$d/debian/changelog" -S Version)" \
      "($(wc -l <"$d/.pc/applied-patches") Debian patches applied)"
  done
  echo "  qt6-translations-l10n $(dpkg-query -W -f='${Version}' qt6-translations-l10n) (qtbase_de.qm, qt_de.qm, qtmultimedia_de.qm)"
  echo "Compiler: $($host-g++-posix --version | head -1)"
  echo
  echo "qtbase configure:"
  echo "  cmake ${base_conf[*]}" | sed "s|$work|<work>|g"
  echo "qtmultimedia configure (FindWMF.cmake and Media Foundation includes in MinGW's lower case; video shaders left out;"
  echo "Windows plugin $([ "${QT_MM_WINDOWS_PLUGIN:-0}" = 0 ] && echo 'left out' || echo built)):"
  echo "  cmake ${mm_conf[*]}" | sed "s|$work|<work>|g"
  echo
  echo "Archive: $(basename "$archive")"
  echo "Size: $(stat -c %s "$archive") bytes"
  echo "sha256: $sum"
  echo "Build time: $elapsed s with -j$jobs"
} >"$out/README.txt"
cat "$out/README.txt"
