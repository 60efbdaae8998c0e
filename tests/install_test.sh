#!/usr/bin/env bash
# The installed game from a read-only folder. Installs into a temporary prefix, makes it
# read-only, then as an ordinary user: plays from the setup to the menu on the headless
# host over the installed data, replays recorded games with the installed program and with
# a copied game folder, starts the installed program and a second copy of it, and starts it
# once more without a display. The game folder must come out untouched and the player's
# files must be in the per-user folders. Last, the Debian package cpack makes must pass
# lintian without an error or a warning (skipped without cpack or lintian).
# Usage: install_test.sh BUILD_DIR DICEPALACE_TESTS
set -euo pipefail
build=$1
tests=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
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

# The program itself in games/, its data apart under share/games/.
game=$prefix/share/games/dicepalace
program=$prefix/games/dicepalace
[ -f "$program" ] && [ ! -L "$program" ] && [ -x "$program" ] || fail "no program at $program"
[ ! -e "$game/dicepalace" ] && [ ! -e "$prefix/bin" ] || fail "a program was installed beside the data or in bin/"
for f in share/applications/org.dicepalace.DicePalace.desktop share/metainfo/org.dicepalace.DicePalace.metainfo.xml \
         share/icons/hicolor/scalable/apps/dicepalace.svg share/icons/hicolor/48x48/apps/dicepalace.png \
         share/icons/hicolor/256x256/apps/dicepalace.png share/games/dicepalace/icon.png \
         share/games/dicepalace/font/word_t share/games/dicepalace/midi/title.qzm \
         share/man/man6/dicepalace.6.gz share/doc/dicepalace/copyright share/doc/dicepalace/changelog.Debian.gz; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
desktop-file-validate "$prefix/share/applications/org.dicepalace.DicePalace.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/org.dicepalace.DicePalace.metainfo.xml" >/dev/null ||
  fail "the metainfo is not valid: $(appstreamcli validate --no-net "$prefix/share/metainfo/org.dicepalace.DicePalace.metainfo.xml")"
for f in Speed fontcfg.txt midi/temporal.mid saves; do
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

# Recorded games replayed by the installed program, which finds its data from games/, and by
# a copied game folder, whose data beside the program wins over an install's data folder
# where it would be (here one with an empty font folder, which cannot play).
mkdir -p "$work/journals" "$work/copy/games" "$work/copy/share/games/dicepalace/font"
cp "$source_dir"/tests/journals/duel-*.journal "$source_dir"/tests/journals/duel-*.state "$work/journals/"
cp -r "$game"/. "$program" "$work/copy/games/"
chmod -R a+rX "$work/journals" "$work/copy"
for run in "$program" "$work/copy/games/dicepalace"; do
  for journal in "$work"/journals/*.journal; do
    status=0
    out=$("${player_env[@]}" "${as_player[@]}" "$run" --replay "$journal" --headless 2>&1) || status=$?
    [ "$status" -eq 0 ] && [ "$out" = "$(cat "${journal%.journal}.state")" ] ||
      fail "$run replayed $(basename "$journal") to another end (status $status): $out"
  done
done

# The installed launcher, as a desktop would start it (here on the invisible driver).
"${player_env[@]}" SDL_VIDEODRIVER=dummy "${as_player[@]}" "$program" 2>"$work/first.err" &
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
out=$("${player_env[@]}" SDL_VIDEODRIVER=dummy "${as_player[@]}" "$program" 2>&1) || second=$?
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
  out=$("${player_env[@]}" "${as_player[@]}" env -u SDL_VIDEODRIVER "$program" 2>&1) || status=$?
  [ "$status" -ne 0 ] || fail "try $try: no display, yet status 0"
  grep -q "no display" <<<"$out" || fail "try $try: no display, yet it said: $out"
done

[ "$(listing)" = "$before" ] || fail "the game folder was changed: $(diff <(echo "$before") <(listing))"

# The Debian package: the program in /usr/games, the changelog's newest entry of the
# package's version, and nothing lintian calls an error or a warning.
if ! command -v cpack >/dev/null || ! command -v lintian >/dev/null; then
  echo "install test: the Debian package is not checked: cpack or lintian is not installed"
else
  cpack -G DEB -B "$work/deb" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
  debs=("$work"/deb/*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single package: ${debs[*]}"
  deb=${debs[0]}
  contents=$(dpkg-deb -c "$deb")
  grep -Eq '^-rwxr-xr-x +root/root .* \./usr/games/dicepalace$' <<<"$contents" || fail "the package has no program in /usr/games"
  ! grep -Eq ' \./usr/(bin|share/games/dicepalace)/dicepalace( |$)' <<<"$contents" || fail "the package has a program outside /usr/games"
  mkdir "$work/unpacked"
  dpkg-deb -x "$deb" "$work/unpacked"
  newest=$(gzip -dc "$work/unpacked/usr/share/doc/dicepalace/changelog.Debian.gz" | head -n 1)
  [[ "$newest" == "dicepalace ($(dpkg-deb -f "$deb" Version))"* ]] || fail "the changelog's newest entry is not this version: $newest"
  findings=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $findings"
fi
echo "install test: passed"
