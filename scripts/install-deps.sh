#!/usr/bin/env bash
# Installs the Debian packages the build and the game need, and with "test" (the default)
# also those the tests, benchmarks and the install check need.
#   scripts/install-deps.sh [play|test]
set -euo pipefail
what=${1:-test}
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libpng-dev libdeflate-dev zlib1g-dev
  libfluidsynth-dev fluid-soundfont-gm libfontconfig-dev
  fonts-ipafont fonts-motoya-l-maruberi fonts-mplus gettext
  librsvg2-bin abcmidi sox imagemagick python3
)
case "$what" in
  play) ;;
  # The sanitizer build and the fuzzers: clang with its run-time libraries (libFuzzer, ASan,
  # UBSan); the install test's check of the Debian package: lintian; the format and tidy checks.
  test) packages+=(git libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth desktop-file-utils appstream lintian
                   clang libclang-rt-14-dev clang-format clang-tidy) ;;
  *) echo "usage: $0 [play|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
