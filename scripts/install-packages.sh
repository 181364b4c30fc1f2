#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Quorvel needs.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build pkg-config git \
  qt6-base-dev qt6-base-dev-tools libfontconfig-dev qt6-multimedia-dev libqt6multimedia6 libqt6network6 qt6-translations-l10n \
  libgtest-dev \
  xvfb xdotool x11-apps imagemagick python3-xlib \
  pulseaudio pulseaudio-utils libpulse-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio \
  espeak-ng espeak-ng-data libespeak-ng-dev \
  fonts-comic-neue fonts-liberation2 fonts-dejavu-core fonts-noto-color-emoji \
  poppler-utils unrtf \
  clang libclang-rt-14-dev \
  g++-mingw-w64-x86-64-posix wine64 fonts-wine googletest nsis \
  lintian \
  locales \
  >/dev/null
# The Windows program is tried under Wine as on a German Windows PC: Wine
# takes its language and formats from the glibc locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
echo "packages installed"
