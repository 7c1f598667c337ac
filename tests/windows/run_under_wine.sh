#!/usr/bin/env bash
# Runs a Windows program with windows under Wine as the GUI tests need it:
# code page 936 (zh_CN.UTF-8), a virtual desktop (captions, quick closing),
# and a display even where there is none (CI).
#   tests/windows/run_under_wine.sh PREFIX_DIR PROGRAM.exe [ARGUMENTS...]
# PREFIX_DIR is a Wine prefix kept for these runs (made on first use, with
# the virtual desktop turned on; keep it apart from the console tests'
# prefix). With DISPLAY set the program runs in that prefix on that display.
# Without it the script starts an Xvfb of its own on a free display and runs
# the program in a copy of the prefix, so that parallel runs, each with its
# own display, do not share one desktop; both go when the program ends.
# Exits with the program's status.
set -uo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 PREFIX_DIR PROGRAM.exe [ARGUMENTS...]" >&2
    exit 2
fi
template=$1
shift

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export LC_ALL=zh_CN.UTF-8

cleanup_dirs=()
xvfb_pid=
cleanup() {
    if [ -n "${WINEPREFIX:-}" ] && [ "$WINEPREFIX" != "$template" ]; then
        wineserver -k >/dev/null 2>&1
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    for d in "${cleanup_dirs[@]}"; do rm -rf "$d"; done
}
trap cleanup EXIT

# The prepared prefix: made once (others wait on the lock meanwhile).
mkdir -p "$(dirname "$template")"
(
    flock 9
    if [ ! -f "$template/.worklog-ready" ]; then
        rm -rf "$template"
        export WINEPREFIX=$template
        wineboot -i >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null 2>&1
        wineserver -w
        touch "$template/.worklog-ready"
    fi
) 9>"$template.lock"

if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 71 99); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        if [ -e "/tmp/.X11-unix/X$n" ]; then
            export DISPLAY=":$n"
            break
        fi
        xvfb_pid=
    done
    if [ -z "${DISPLAY:-}" ]; then
        echo "$0: could not start Xvfb" >&2
        exit 1
    fi
    copy=$(mktemp -d "${TMPDIR:-/tmp}/worklog-wine.XXXXXX")
    cleanup_dirs+=("$copy")
    (
        flock -s 9
        cp -a "$template/." "$copy/"
    ) 9>"$template.lock"
    export WINEPREFIX=$copy
else
    export WINEPREFIX=$template
fi

wine "$@"
status=$?
exit $status
