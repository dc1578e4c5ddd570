#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program on a virtual display (Xvfb) and shares that display through a VNC server
# that listens on 127.0.0.1 only. Both are stopped when the program ends.
#   scripts/run-headless.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 PROGRAM [ARGUMENTS...]" >&2
    exit 2
fi
for tool in Xvfb x11vnc; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: install the Debian packages xvfb and x11vnc." >&2
        exit 1
    fi
done

workdir=$(mktemp -d)
xvfb_pid=
vnc_pid=
cleanup() {
    set +e
    local pid
    for pid in $vnc_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display number itself and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$workdir/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$workdir/display" ]; then
    echo "The virtual display did not start:" >&2
    cat "$workdir/xvfb.log" >&2
    exit 1
fi
display=":$(tr -d '[:space:]' <"$workdir/display")"

port_is_free() {
    ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}
port=5900
while ! port_is_free "$port"; do
    port=$((port + 1))
done
x11vnc -localhost -display "$display" -rfbport "$port" -forever -nopw -quiet \
    >"$workdir/vnc.log" 2>&1 &
vnc_pid=$!
# The VNC server is ready once its port answers; if it dies first, say why.
for _ in $(seq 100); do
    port_is_free "$port" || break
    kill -0 "$vnc_pid" 2>/dev/null || break
    sleep 0.1
done
if port_is_free "$port" || ! kill -0 "$vnc_pid" 2>/dev/null; then
    echo "The VNC server did not start:" >&2
    cat "$workdir/vnc.log" >&2
    exit 1
fi

echo "$(basename "$1") runs on virtual display $display, shared by a VNC server on 127.0.0.1:$port: watch it with 'vncviewer localhost:$port' on this machine (from another one: ssh -L $port:localhost:$port THIS_HOST, then 'vncviewer localhost:$port')."
status=0
DISPLAY=$display QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
