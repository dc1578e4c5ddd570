#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs COMMAND beside a CUPS server of its own, with one PDF printer, "PDF", its default: its
# configuration, socket, spool and logs in a temporary folder, CUPS_SERVER naming its socket, and
# PRINTED_PDF the folder where the printer puts each job as a PDF, ADD_PDF_PRINTER the command
# that adds the printer again once a test removed it. The machine's own cupsd and
# /etc/cups are neither used nor changed: cups-pdf reads its settings only from
# /etc/cups/cups-pdf.conf, so the server runs in a mount namespace of its own where a file of
# the test's is mounted over that one, for its processes alone.
#   cupsserver.sh COMMAND [ARGUMENT...]
set -euo pipefail
# Where the root is not a mount point (a chroot), no mount namespace can be made private, and a
# mount made in one could reach the machine's own: the test is left out (CTest's skip status).
if ! unshare --mount --propagation private true 2>/dev/null; then
    echo "test left out: no private mount namespace can be made here (is / a chroot's folder?)"
    exit 77
fi
root=$(mktemp -d)
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
# Filters run as lp, which must reach the spool through this folder.
chmod 755 "$root"
mkdir -p "$root"/{etc/ppd,spool/tmp,cache,state,log,pdf,pdf-spool}
chmod 777 "$root/pdf"

cat >"$root/etc/cups-files.conf" <<CONF
ServerRoot $root/etc
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
DataDir /usr/share/cups
ServerBin /usr/lib/cups
DocumentRoot /usr/share/cups/doc-root
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
User lp
Group lp
SystemGroup root
CONF
cat >"$root/etc/cupsd.conf" <<CONF
Listen $root/cups.sock
Browsing No
WebInterface No
LogLevel warn
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$root/cups-pdf.conf" <<CONF
Out $root/pdf
AnonDirName $root/pdf
Spool $root/pdf-spool
Log $root/log
Grp root
CONF

# The server in the foreground of a namespace where cups-pdf finds the settings above.
unshare --mount --propagation private bash -c '
    mount --bind "$1" /etc/cups/cups-pdf.conf
    exec /usr/sbin/cupsd -f -c "$2/etc/cupsd.conf" -s "$2/etc/cups-files.conf"' \
    _ "$root/cups-pdf.conf" "$root" >"$root/log/cupsd.out" 2>&1 &
server=$!
export CUPS_SERVER=$root/cups.sock
for _ in $(seq 100); do
    [ -S "$CUPS_SERVER" ] && lpstat -r >/dev/null 2>&1 && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
# lpstat says "scheduler is not running" with a status of 0: the socket tells.
if ! [ -S "$CUPS_SERVER" ] || ! lpstat -r >/dev/null 2>&1; then
    echo "the test's CUPS server did not start:"
    tail -n 20 "$root/log/cupsd.out" "$root/log/error_log" 2>/dev/null || true
    exit 1
fi
# cups-pdf makes its PDF from PostScript. CUPS's default conversion to PostScript drops the map
# from the fonts' glyphs to letters, so that pdftotext would read nothing but symbols; cairo's
# keeps it.
export ADD_PDF_PRINTER="lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -o pdftops-renderer-default=pdftocairo 2>/dev/null && lpadmin -d PDF"
if ! sh -c "$ADD_PDF_PRINTER"; then
    echo "the PDF printer could not be added to the test's CUPS server:"
    tail -n 20 "$root/log/error_log" 2>/dev/null || true
    exit 1
fi
export PRINTED_PDF=$root/pdf
status=0
"$@" || status=$?
if [ "$status" -ne 0 ]; then
    tail -n 30 "$root/log/error_log" 2>/dev/null || true
fi
exit "$status"
