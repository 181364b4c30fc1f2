#!/usr/bin/env bash
# Checks the layering of src/ and that the build lists every source file.
#
# Who may include what (paths below src/):
#   core/, platform/native/     core/ only, no Qt
#   richtext/                   core/, richtext/; no Qt (a library, not a feature)
#   a feature's root            core/, richtext/, other features' roots; no Qt;
#                               the roots include each other without a cycle
#   platform/                   core/, platform/
#   widgets/                    core/, platform/, widgets/
#   richtext/ui/                what widgets/ may, and richtext/, richtext/ui/
#                               (a layer beside widgets/: the rich-text viewer)
#   a feature's ui/             what its root may, and widgets/, richtext/ui/,
#                               platform/, its own ui/
#   app/                        everything
# Features: users keeptrack span tips results/chart results/daily
# results/export results/help results/progress.
#
# check_layout.sh <source folder>; prints every breach, fails when there is one.
set -euo pipefail
root="${1:?source folder}"
cd "$root"
status=0

# One pass over every include line of src/.
includes=$(find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' || true)
breaches=$(awk '
function feature(p,   n, i) {
  n = split("users keeptrack span tips results/chart results/daily results/export results/help results/progress", f, " ")
  for (i = 1; i <= n; i++)
    if (index(p, f[i] "/") == 1)
      return f[i]
  return ""
}
function kind(p,   f) {
  if (p ~ /^core\//) return "core"
  if (p ~ /^platform\/native\//) return "native"
  if (p ~ /^platform\//) return "platform"
  if (p ~ /^widgets\//) return "widgets"
  if (p ~ /^richtext\/ui\//) return "richtext-ui"
  if (p ~ /^richtext\//) return "richtext"
  if (p ~ /^app\//) return "app"
  f = feature(p)
  if (f == "") return "other"
  if (index(p, f "/ui/") == 1) return "ui:" f
  return "root:" f
}
function qtfree(k) { return k == "core" || k == "native" || k == "richtext" || k ~ /^root:/ }
function allowed(from, to) {
  if (to == "core" || from == "app") return 1
  if (from == "core") return 0
  if (from == "native") return to == "native"
  if (from == "platform") return to == "platform" || to == "native"
  if (from == "widgets") return to == "platform" || to == "native" || to == "widgets"
  if (from == "richtext") return to == "richtext"
  if (from == "richtext-ui")
    return to == "richtext" || to == "richtext-ui" || to == "widgets" || to == "platform" || to == "native"
  if (from ~ /^root:/) return to ~ /^root:/ || to == "richtext"
  if (from ~ /^ui:/)
    return to ~ /^root:/ || to == "richtext" || to == "richtext-ui" || to == "widgets" || to == "platform" ||
           to == "native" || to == from
  return 0
}
# Depth-first over the roots; a root met again on the current path closes a cycle.
function visit(n, path,   k, m, i, nx, parts, j, c, cycle) {
  state[n] = 1
  k = split(adj[n], m, " ")
  for (i = 1; i <= k; i++) {
    nx = m[i]
    if (state[nx] == 1) {
      c = split(path, parts, " -> ")
      cycle = ""
      for (j = 1; j <= c; j++)
        if (parts[j] == nx || cycle != "") cycle = cycle parts[j] " -> "
      print "feature roots include each other in a cycle: " cycle nx
    } else if (state[nx] == 0)
      visit(nx, path " -> " nx)
  }
  state[n] = 2
}
{
  # file:line:text
  file = $0; sub(/:.*/, "", file)
  rest = substr($0, length(file) + 2)
  line = rest; sub(/:.*/, "", line)
  text = substr(rest, length(line) + 2)
  from = kind(substr(file, 5))
  if (from == "other") { if (!(file in outside)) print file ": lies outside the layout (core, platform, widgets, richtext, a feature, app)"; outside[file] = 1; next }
  if (text ~ /<Q/) {
    if (qtfree(from)) print file ":" line ": a Qt-free folder includes Qt: " text
    next
  }
  if (text !~ /"/) next
  inc = text; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
  if (inc !~ /\//) { print file ":" line ": include without its folder: \"" inc "\""; next }
  to = kind(inc)
  if (to == "other") print file ":" line ": includes \"" inc "\", which is not below src/"
  else if (!allowed(from, to)) print file ":" line ": " from " may not include \"" inc "\" (" to ")"
  else if (from ~ /^root:/ && to ~ /^root:/ && from != to) {
    a = substr(from, 6); b = substr(to, 6)
    if (!((a, b) in edge)) { edge[a, b] = 1; adj[a] = adj[a] " " b; state[a] = 0; state[b] = 0 }
  }
}
END {
  for (n in state)
    if (state[n] == 0)
      visit(n, n)
}' <<<"$includes")
if [ -n "$breaches" ]; then
  echo "$breaches"
  status=1
fi

# Every source file is named by a CMake file of its folder, of a folder above
# or of a folder below it (a ui/ test binary taking a fixture from its parent).
unlisted=$({
  find . -path ./build -prune -o -path './build-*' -prune -o \( -name CMakeLists.txt -o -name '*.cmake' \) -print |
    sed 's|^\./||' | while IFS= read -r cm; do
      dir=$(dirname "$cm")
      grep -oE '[A-Za-z0-9_./${}+-]+\.cpp' "$cm" | sed -E "s|.*/||; s|^|name $dir |" || true
    done
  find src tests bench tools launcher -type f -name '*.cpp' -not -path '*/corpus/*' | sort | sed 's|^|file |'
} | awk '
$1 == "name" { listed[$3] = listed[$3] " " $2; next }
$1 == "file" {
  n = split($2, parts, "/"); name = parts[n]
  dir = substr($2, 1, length($2) - length(name) - 1)
  ok = 0; m = split(listed[name], dirs, " ")
  for (i = 1; i <= m && !ok; i++) {
    d = dirs[i]
    if (d == "." || d == dir || index(dir, d "/") == 1 || index(d, dir "/") == 1) ok = 1
  }
  if (!ok) print $2 ": no CMakeLists.txt lists it"
}')
if [ -n "$unlisted" ]; then
  echo "$unlisted"
  status=1
fi

[ $status = 0 ] && echo "layout: every include keeps the layering, every source file is built"
exit $status
