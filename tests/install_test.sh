#!/usr/bin/env bash
# The installed game from a read-only folder. Installs into a temporary prefix, makes it
# read-only, then as an ordinary user: plays from the setup to the menu on the headless
# host over the installed data, starts the installed launcher and a second copy of it, and
# starts it once more without a display. The game folder must come out untouched and the
# player's files must be in the per-user folders.
# Usage: install_test.sh BUILD_DIR DICEPALACE_TESTS
set -euo pipefail
build=$1
tests=$2
fail() { echo "install test: $*" >&2; exit 1; }

work=$(mktemp -d /tmp/dicepalace-install-XXXXXX)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

game=$prefix/share/games/dicepalace
[ -x "$game/dicepalace" ] || fail "no game in $game"
[ "$(readlink -f "$prefix/bin/dicepalace")" = "$(readlink -f "$game/dicepalace")" ] || fail "the launcher does not lead to the game"
for f in share/applications/org.dicepalace.DicePalace.desktop share/metainfo/org.dicepalace.DicePalace.metainfo.xml \
         share/icons/hicolor/scalable/apps/dicepalace.svg share/icons/hicolor/48x48/apps/dicepalace.png \
         share/icons/hicolor/256x256/apps/dicepalace.png share/games/dicepalace/icon.png \
         share/games/dicepalace/font/word_t share/games/dicepalace/midi/title.qzm; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
desktop-file-validate "$prefix/share/applications/org.dicepalace.DicePalace.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/org.dicepalace.DicePalace.metainfo.xml" >/dev/null ||
  fail "the metainfo is not valid: $(appstreamcli validate --no-net "$prefix/share/metainfo/org.dicepalace.DicePalace.metainfo.xml")"
for f in Speed fontcfg.txt midi/temporal.mid; do
  [ ! -e "$game/$f" ] || fail "a player's $f was installed"
done
chmod -R a-w "$prefix"

# Root writes through permission bits: the player is an ordinary user.
home=$work/home
mkdir -p "$home/run"
chmod 700 "$home/run"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$home"
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
player_env=(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
            XDG_RUNTIME_DIR="$home/run" SDL_AUDIODRIVER=dummy)
listing() { (cd "$game" && find . -printf '%p %s %T@ %m\n' | sort); }
before=$(listing)

# The headless play-through over the installed data (the test program copied to where the
# player can run it: the build folder may be closed to others).
cp "$tests" "$work/dicepalace_tests"
chmod 755 "$work/dicepalace_tests"
"${player_env[@]}" DICEPALACE_INSTALLED_GAME="$game" "${as_player[@]}" "$work/dicepalace_tests" \
  --gtest_filter='InstalledGame.*' --gtest_brief=1 || fail "the headless play-through failed"
[ -s "$home/data/dicepalace/Speed" ] && [ -s "$home/data/dicepalace/fontcfg.txt" ] || fail "no settings in the per-user folder"

# The installed launcher, as a desktop would start it (here on the invisible driver).
"${player_env[@]}" SDL_VIDEODRIVER=dummy "${as_player[@]}" "$prefix/bin/dicepalace" 2>"$work/first.err" &
pid=$!
# The lock in the player's runtime folder, and the socket a later copy asks through.
for _ in $(seq 100); do
  grep -q " $home/run/dicepalace.sock\$" /proc/net/unix && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null || fail "the installed game did not keep running: $(cat "$work/first.err")"
grep -q " $home/run/dicepalace.sock\$" /proc/net/unix || fail "the installed game does not listen for later copies"
flock -n "$home/run/dicepalace.lock" true && fail "the installed game holds no one-copy lock"

# A second copy raises the first and says so.
second=0
out=$("${player_env[@]}" SDL_VIDEODRIVER=dummy "${as_player[@]}" "$prefix/bin/dicepalace" 2>&1) || second=$?
[ "$second" -eq 0 ] || fail "the second copy ended with status $second"
grep -q "already running; its window has been brought to the front" <<<"$out" || fail "the second copy said: $out"

# A terminate signal closes the window: the full unload.
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/first.err")"
grep -q "fullscreen=0" "$home/config/dicepalace/window.conf" || fail "the window was not remembered"

# No display and no driver chosen: an error, a failing status, and no lock left behind
# (the second try says the same instead of "already running").
for try in 1 2; do
  status=0
  out=$("${player_env[@]}" "${as_player[@]}" env -u SDL_VIDEODRIVER "$prefix/bin/dicepalace" 2>&1) || status=$?
  [ "$status" -ne 0 ] || fail "try $try: no display, yet status 0"
  grep -q "no display" <<<"$out" || fail "try $try: no display, yet it said: $out"
done

[ "$(listing)" = "$before" ] || fail "the game folder was changed: $(diff <(echo "$before") <(listing))"
echo "install test: passed"
