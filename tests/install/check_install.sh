#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that a desktop would list the program.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

for file in bin/lecture-cles share/applications/lecture-cles.desktop \
    share/icons/hicolor/scalable/apps/lecture-cles.svg; do
    [ -f "$prefix/$file" ] || { echo "missing after install: $file"; exit 1; }
done
[ -x "$prefix/bin/lecture-cles" ] || { echo "bin/lecture-cles is not executable"; exit 1; }

entry=$prefix/share/applications/lecture-cles.desktop
grep -qx 'Exec=lecture-cles' "$entry" || { echo "menu entry does not start lecture-cles"; exit 1; }
grep -qx 'Icon=lecture-cles' "$entry" || { echo "menu entry names another icon"; exit 1; }
grep -q '^Categories=.*Education;' "$entry" || { echo "menu entry is not in Education"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry"
fi
echo "installed and checked under $prefix"
