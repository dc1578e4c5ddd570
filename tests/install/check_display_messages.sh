#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
# SPDX-License-Identifier: GPL-3.0-or-later
# Guards against Qt's abort (and its advice to reinstall) reaching a user who starts the program
# without a display or with one that does not answer, and against advice naming files of the
# source tree: each case must give one sentence and exit status 1.
#   check_display_messages.sh PROGRAM
set -uo pipefail
program=$1
name=$(basename "$program")

# A display number with no server behind it.
display=97
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done

check() {
    local what=$1 expected=$2
    shift 2
    local err status
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$program" 2>&1 >/dev/null)
    status=$?
    if [ "$status" -ne 1 ] || [ "$(wc -l <<<"$err")" -ne 1 ] || ! grep -q "$expected" <<<"$err" ||
        grep -qi -e 'reinstall' -e 'scripts/' <<<"$err"; then
        echo "$what: exit status $status, message:"
        echo "$err"
        return 1
    fi
    echo "$what: $err"
}

failures=0
check "no display" "^$name" || failures=1
check "silent display" "^$name ne peut pas ouvrir sa fenêtre : l'écran « :$display » ne répond pas" \
    DISPLAY=":$display" || failures=1
exit "$failures"
