#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on an X server of its own, with the display number the server itself chose
# (-displayfd), so that tests run side by side never race for one as `xvfb-run -a` does.
#   on-xvfb.sh XVFB WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
set -uo pipefail
xvfb=$1 screen=$2
shift 2

work=$(mktemp -d)
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# The server writes its display number once it accepts connections.
"$xvfb" -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/log" &
server=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    if ! kill -0 "$server" 2>/dev/null; then
        server=
        echo "Xvfb did not start:" >&2
        cat "$work/log" >&2
        exit 1
    fi
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb gave no display number within 10 s:" >&2
    cat "$work/log" >&2
    exit 1
fi
DISPLAY=:$(head -n 1 "$work/display") "$@"
