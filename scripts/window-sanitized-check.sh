#!/usr/bin/env bash
# The sanitizer build of the game (build-sanitize/, made by scripts/sanitized-suite.sh) in a
# real X window on Xvfb: started from a copy of its game folder, left to draw for a few
# seconds, then closed as a desktop closes it (SIGTERM). It must end with status 0 and
# without a word from AddressSanitizer, UndefinedBehaviorSanitizer or LeakSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-sanitize
source scripts/sanitizer-env.sh
fail() { echo "window check: $*" >&2; exit 1; }
[ -x "$out/game/dicepalace" ] || fail "no sanitizer build in $out (run scripts/sanitized-suite.sh first)"

work=$(mktemp -d /tmp/dicepalace-window-XXXXXX)
xvfb=
game=
cleanup() {
  [ -n "$game" ] && kill -KILL "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$out/game" "$work/game"
mkdir -m 700 "$work/run"
cc -shared -fPIC -o "$work/keep-libraries.so" scripts/keep-libraries.c

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.err")"

DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy HOME="$work" XDG_RUNTIME_DIR="$work/run" \
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" LD_PRELOAD="$work/keep-libraries.so" \
  "$work/game/dicepalace" 2>"$work/game.err" &
game=$!
sleep 6
kill -0 "$game" 2>/dev/null || fail "the game did not keep running: $(cat "$work/game.err")"
kill -TERM "$game"
status=0
wait "$game" || status=$?
game=
if [ "$status" -ne 0 ] || grep -q "Sanitizer" "$work/game.err"; then
  cat "$work/game.err" >&2
  fail "the game ended with status $status"
fi
[ -s "$work/config/dicepalace/window.conf" ] || fail "the window was not closed the full way (nothing remembered)"
echo "window check: passed"
