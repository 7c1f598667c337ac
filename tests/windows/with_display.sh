#!/usr/bin/env bash
# Runs a command with an X display: the one given in DISPLAY, or a virtual
# one of its own (the first free of :81-:89) for as long as the command runs.
set -euo pipefail
if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi
for n in 81 82 83 84 85 86 87 88 89; do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null || true' EXIT
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.1
    done
    if kill -0 "$xvfb" 2>/dev/null; then
        DISPLAY=":$n" "$@"
        exit $?
    fi
done
echo "no free display for Xvfb" >&2
exit 1
