#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build tree and checks what apt would see: its file name,
# the dependencies computed from the binaries (MIDI's libraries among them) plus the fonts and
# Qt's French translation, the installed files, the manual pages in English and French as man
# finds them, and no lintian error.
#   check_package.sh BUILD_DIR [LINTIAN]
set -euo pipefail
build_dir=$(cd "$1" && pwd)
lintian=${2:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() {
    echo "$*"
    exit 1
}
(cd "$out" && cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$out" >cpack.log 2>&1) ||
    { tail -n 20 "$out/cpack.log"; fail "cpack failed"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")
deb=$out/lecture-cles_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$out")"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6charts6 libqt6printsupport6 libcups2 libxlsxwriter4 librtmidi6 libasound2 \
    libjack libc6 fonts-comic-neue fonts-liberation2 qt6-translations-l10n; do
    grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/lecture-cles ./usr/share/applications/lecture-cles.desktop \
    ./usr/share/icons/hicolor/scalable/apps/lecture-cles.svg \
    ./usr/share/metainfo/fr.clavorine.lecture_cles.metainfo.xml \
    ./usr/share/doc/lecture-cles/copyright ./usr/share/doc/lecture-cles/changelog.gz \
    ./usr/share/man/man1/lecture-cles.1.gz ./usr/bin/lecture-cles-bilan \
    ./usr/share/applications/lecture-cles-bilan.desktop \
    ./usr/share/man/man1/lecture-cles-bilan.1.gz ./usr/share/man/fr/man1/lecture-cles-bilan.1.gz; do
    grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done

# man finds the teacher's view's page in each language, from the files the package installs.
dpkg-deb -x "$deb" "$out/root"
for language in en fr; do
    # MANPATH, not -M: man looks for the translations below a path only when it comes so.
    page=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPATH="$out/root/usr/share/man" man -L "$language" \
        lecture-cles-bilan 2>&1) || fail "man -L $language lecture-cles-bilan: $page"
    case $language in
    en) expected="view of the results of lecture-cles" ;; # groff may curl the apostrophe
    fr) expected="le bilan des résultats de lecture-cles" ;;
    esac
    # Justified: the page may put two blanks between words. No pipe into grep -q: it stops at
    # the first match, and tr, cut off, would fail the test under pipefail.
    squeezed=$(tr -s ' ' <<<"$page")
    grep -q "$expected" <<<"$squeezed" || fail "man -L $language shows another page: $(head -n 5 <<<"$page")"
done

if [ -n "$lintian" ]; then
    report=$("$lintian" --tag-display-limit 0 "$deb" 2>&1 || true)
    echo "$report"
    ! grep -q '^E: ' <<<"$report" || fail "lintian reports errors"
fi
echo "$(basename "$deb") checked"
