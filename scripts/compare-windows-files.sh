#!/usr/bin/env bash
# Runs the file scenario with the Linux build and with the Windows build under
# Wine and compares what they wrote, byte for byte.
# compare-windows-files.sh <windows build folder> <wine> <host build folder>
set -euo pipefail
win_build="$1"
wine="$2"
host_build="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$host_build/tests/compat_scenario" "$work/linux"
"$wine" "$win_build/tests/compat_scenario.exe" 'Z:'"$(echo "$work/windows" | tr / '\\')" 2>/dev/null

status=0
count=0
for f in "$work/linux"/*; do
  name="$(basename "$f")"
  # The user file stores full paths of the machine; its normalized copy
  # stands in for it.
  [ "$name" = "Anna.mnu" ] && continue
  if cmp -s "$f" "$work/windows/$name"; then
    count=$((count + 1))
  else
    echo "differs between Linux and Windows: $name" >&2
    status=1
  fi
done
linux_files=$(ls "$work/linux" | wc -l)
windows_files=$(ls "$work/windows" | wc -l)
if [ "$linux_files" != "$windows_files" ]; then
  echo "Linux wrote $linux_files files, Windows $windows_files" >&2
  status=1
fi
echo "byte-identical on Linux and Windows: $count files ($(ls "$work/linux" | grep -v '^Anna.mnu$' | tr '\n' ' '))"
exit $status
