#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks that a desktop and a software centre would
# list the program: executable, menu entry, icon, metainfo, and Debian's copyright and changelog.
#   check_install.sh BUILD_DIR [--validate]   (--validate: desktop-file-validate, appstreamcli)
set -euo pipefail
build_dir=$1
validate=${2:-}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

fail() {
    echo "$*"
    exit 1
}
metainfo=share/metainfo/fr.clavorine.lecture_cles.metainfo.xml
for file in bin/lecture-cles share/applications/lecture-cles.desktop \
    share/icons/hicolor/scalable/apps/lecture-cles.svg "$metainfo" \
    share/doc/lecture-cles/copyright share/doc/lecture-cles/changelog.gz \
    share/man/man1/lecture-cles.1.gz bin/lecture-cles-bilan \
    share/applications/lecture-cles-bilan.desktop \
    share/icons/hicolor/scalable/apps/lecture-cles-bilan.svg \
    share/man/man1/lecture-cles-bilan.1.gz share/man/fr/man1/lecture-cles-bilan.1.gz; do
    [ -f "$prefix/$file" ] || fail "missing after install: $file"
done
for program in lecture-cles lecture-cles-bilan; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done

entry=$prefix/share/applications/lecture-cles.desktop
grep -qx 'Exec=lecture-cles' "$entry" || fail "menu entry does not start lecture-cles"
grep -qx 'Icon=lecture-cles' "$entry" || fail "menu entry names another icon"
grep -q '^Categories=.*Education;' "$entry" || fail "menu entry is not in Education"
grep -q '^Exec=lecture-cles-bilan' "$prefix/share/applications/lecture-cles-bilan.desktop" ||
    fail "the teacher's menu entry does not start lecture-cles-bilan"
grep -q '<launchable type="desktop-id">lecture-cles.desktop</launchable>' "$prefix/$metainfo" ||
    fail "metainfo does not launch the menu entry"
grep -q '<name>Lecture de clés</name>' "$prefix/$metainfo" || fail "metainfo has another name"
gzip -t "$prefix/share/doc/lecture-cles/changelog.gz" || fail "changelog.gz is not gzip"

if [ "$validate" = --validate ]; then
    for desktop_file in "$prefix"/share/applications/*.desktop; do
        desktop-file-validate "$desktop_file"
    done
    appstreamcli validate --no-net --pedantic "$prefix/$metainfo"
fi
echo "installed and checked under $prefix"
