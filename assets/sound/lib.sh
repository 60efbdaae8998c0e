# Helpers every sound recipe is run with (see render.py). A recipe is a bash
# script run in an empty scratch folder; it builds its effect out of small
# parts and leaves the finished mix in "out.wav". Loudness, headroom and the
# final 16-bit format are the renderer's business, so a recipe only cares
# about shape and balance: levels inside a recipe are relative.
#
# Every intermediate file is mono 32-bit float at the game's rate. sox still
# clips at full scale inside its effects chain, so the helpers keep headroom:
# mix scales its weights to sum to 1, and fx takes 6 dB off before its
# effects. The renderer refuses a recipe that clipped anywhere. -R keeps
# noise and dither seeds fixed: a rebuild gives byte-identical files.

set -euo pipefail

SR=44100
FMT=(-r "$SR" -c 1 -e floating-point -b 32)

# new OUT EFFECTS...   synthesise from nothing: new a.wav synth 0.2 sine 440 fade 0 0.2 0.1
# synth writes at full scale, so 10 dB come off before the first effect that
# is not part of the synth chain.
new() {
  local out=$1; shift
  local args=() guarded=0 a
  for a in "$@"; do
    if ((!guarded)) && [[ $a =~ ^(bandpass|bend|chorus|compand|fade|flanger|gain|highpass|lowpass|overdrive|pad|phaser|reverb|tremolo|trim|vol)$ ]]; then
      args+=(gain -10)
      guarded=1
    fi
    args+=("$a")
  done
  sox -R -D -r "$SR" -c 1 -n "${FMT[@]}" "$out" "${args[@]}"
}

# fx IN OUT EFFECTS... run an existing part through effects
fx() { local in=$1 out=$2; shift 2; sox -R -D "$in" "${FMT[@]}" "$out" gain -6 "$@"; }

# mix OUT VOL1 IN1 [VOL2 IN2 ...]   sum parts with these relative weights;
# shorter parts are padded with silence at their end
mix() {
  local out=$1; shift
  local total
  total=$(printf '%s\n' "$@" | awk 'NR % 2 == 1 { t += $1 } END { print t }')
  local args=()
  while (($#)); do args+=(-v "$(awk -v v="$1" -v t="$total" 'BEGIN { print v / t }')" "$2"); shift 2; done
  sox -R -D -m "${args[@]}" "${FMT[@]}" "$out"
}

# join OUT IN...   play parts one after another
join() { local out=$1; shift; sox -R -D "$@" "${FMT[@]}" "$out"; }

# at IN OUT SECONDS   the part, starting SECONDS later (for placing in a mix)
at() { fx "$1" "$2" pad "$3"; }

# silence OUT SECONDS
silence() { new "$1" trim 0 "$2"; }

# decay OUT LEN SYNTH-ARGS...   a struck sound: the synth voice given, dying
# away exponentially (about 60 dB) over LEN seconds, with a 2 ms attack
decay() {
  local out=$1 len=$2; shift 2
  new "$out" synth "$len" "$@" synth "$len" exp amod "$(awk -v l="$len" 'BEGIN{print 1/l}')" 0 0 0.2 30 \
    fade t 0.002
}

# noise OUT LEN [KIND] [SKIP]   a stretch of noise (whitenoise, pinknoise or
# brownnoise). -R gives every noise the same seed, so parts that must not be
# copies of each other take their stretch from a different SKIP (seconds).
noise() {
  local out=$1 len=$2 kind=${3:-whitenoise} skip=${4:-0}
  new "$out" synth "$(awk -v l="$len" -v s="$skip" 'BEGIN{print l + s}')" "$kind" trim "$skip" "$len"
}

# vib LEN RATE CENTS [DELAY]   prints bend arguments for a vibrato of RATE Hz,
# CENTS wide (peak to peak), starting after DELAY seconds and lasting to LEN:
#   fx a.wav b.wav bend -f 200 $(vib 1.0 5.5 60 0.3)
vib() {
  awk -v len="$1" -v rate="$2" -v c="$3" -v d="${4:-0}" 'BEGIN {
    h = 0.5 / rate; t = d + h / 2
    printf "%g,%g,%g", d, c / 2, h / 2
    s = -1
    while (t + h < len) { printf " 0,%g,%g", s * c, h; s = -s; t += h }
    print ""
  }'
}

# The compander that tames the first instant of a hit (a click, a crack, a
# slam): the part is first brought to full scale, then, with 5 ms of
# look-ahead, the level above -30 dB is squeezed 3 to 1, so a percussive
# effect is heard about as loud as a held one without its peak reaching for
# full scale. sox's compand fails when its look-ahead meets a trim in the
# same chain, so give it an fx of its own: fx m.wav out.wav "${TAME[@]}"
TAME=(gain -n -1 compand 0.002,0.12 -70,-70,-30,-30,0,-20 0 -90 0.005 highpass 20)
# The same, harder (4 to 1 above -40 dB), for effects made of short hits
# only, such as steps, whose clicks would otherwise leave them sounding thin.
SQUEEZE=(gain -n -1 compand 0.001,0.03 -70,-70,-40,-40,0,-30 0 -90 0.005 highpass 20)
