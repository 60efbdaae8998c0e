#!/usr/bin/env python3
"""Render one sound effect from its recipe and bring it to the game's level.

    render.py LIB RECIPE OUT.wav [--verbose]

The recipe (a bash script, run after LIB in a scratch folder) leaves its mix
in out.wav at whatever level it likes. This step measures its loudness and
writes OUT.wav as 16-bit PCM mono at 44100 Hz, scaled so that every effect
plays at the same loudness and no peak comes near full scale.

Loudness is measured much as in EBU R128: K-weighted power over 100 ms blocks
with a 25 ms hop (R128's 400 ms blocks are longer than many of our effects),
averaged over the blocks within 20 dB of the loudest one. Gating against the
loudest block rather than R128's absolute -70 keeps the measure independent
of the level, so one measurement and one gain land on the target exactly; the
fading tail of a hit does not count, as it does not to the ear.
tests/content/sound_test.cpp measures the same way; keep the two in step.
"""
import array
import math
import os
import subprocess
import sys
import tempfile

RATE = 44100
# Every effect plays at one loudness, and with its peaks 6 dB under full
# scale it leaves the music room on top of it.
TARGET_LOUDNESS = -23.0
PEAK_CEILING_DB = -6.0
LOUDNESS_SHORTFALL = 3.0
BLOCK_S = 0.100
HOP_S = 0.025
GATE_DB = 20.0


def biquad(x, b, a):
    b0, b1, b2 = (c / a[0] for c in b)
    a1, a2 = a[1] / a[0], a[2] / a[0]
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def k_weight(x, rate=RATE):
    # Stage 1: the head's high shelf (+4 dB above about 1.7 kHz).
    g, q, fc = 3.99984385397, 0.7071752369554193, 1681.974450955533
    A = 10 ** (g / 40)
    w0 = 2 * math.pi * fc / rate
    al = math.sin(w0) / (2 * q)
    c = math.cos(w0)
    sa = 2 * math.sqrt(A) * al
    shelf_b = (A * ((A + 1) + (A - 1) * c + sa), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - sa))
    shelf_a = ((A + 1) - (A - 1) * c + sa, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - sa)
    # Stage 2: the low cut that leaves out rumble we hardly hear.
    q, fc = 0.5003270373253953, 38.13547087613982
    w0 = 2 * math.pi * fc / rate
    al = math.sin(w0) / (2 * q)
    c = math.cos(w0)
    hp_b = ((1 + c) / 2, -(1 + c), (1 + c) / 2)
    hp_a = (1 + al, -2 * c, 1 - al)
    return biquad(biquad(x, shelf_b, shelf_a), hp_b, hp_a)


def loudness(samples, rate=RATE):
    """Gated K-weighted loudness in LUFS-like dB; -inf for silence."""
    y = k_weight(samples, rate)
    block, hop = round(BLOCK_S * rate), round(HOP_S * rate)
    sq = [0.0]
    for v in y:
        sq.append(sq[-1] + v * v)
    n = len(y)
    powers = []
    start = 0
    while start < n:
        end = min(start + block, n)
        powers.append((sq[end] - sq[start]) / block)  # short tail counts as padded with silence
        start += hop

    def lufs(p):
        return -0.691 + 10 * math.log10(p) if p > 0 else -math.inf

    loudest = lufs(max(powers, default=0.0))
    if loudest == -math.inf:
        return -math.inf
    gated = [p for p in powers if lufs(p) > loudest - GATE_DB]
    return lufs(sum(gated) / len(gated))


def read_float(path):
    raw = subprocess.run(["sox", path, "-t", "f32", "-r", str(RATE), "-c", "1", "-"],
                         check=True, capture_output=True).stdout
    a = array.array("f")
    a.frombytes(raw)
    if sys.byteorder != "little":
        a.byteswap()
    return list(a)


def db(v):
    return 20 * math.log10(v) if v > 0 else -math.inf


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    verbose = "--verbose" in sys.argv
    if len(args) != 3:
        sys.exit(__doc__)
    lib, recipe, out = (os.path.abspath(a) for a in args)
    name = os.path.basename(out)
    with tempfile.TemporaryDirectory(prefix="se-") as work:
        run = subprocess.run(["bash", "-c", 'source "$1"; source "$2"', "recipe", lib, recipe],
                             cwd=work, capture_output=True, text=True)
        if run.returncode != 0 or "clipped" in run.stderr or "FAIL" in run.stderr:
            sys.stderr.write(run.stderr)
            failed = run.returncode != 0 or "FAIL" in run.stderr
            sys.exit(f"{recipe}: " + ("failed" if failed else "clipped on the way"))
        if verbose:
            sys.stderr.write(run.stderr)
        mixed = os.path.join(work, "out.wav")
        if not os.path.exists(mixed):
            sys.exit(f"{recipe}: left no out.wav")
        x = read_float(mixed)
        level = loudness(x)
        peak = db(max((abs(v) for v in x), default=0.0))
        if level == -math.inf:
            sys.exit(f"{recipe}: silent")
        # A waveform off centre clicks when it starts and when it is cut off.
        mean = sum(x) / len(x)
        if abs(mean) > 0.01 * 10 ** (peak / 20):
            sys.exit(f"{recipe}: off centre by {mean:.4f} (peak {peak:.1f} dBFS)")
        gain = TARGET_LOUDNESS - level
        limited = peak + gain > PEAK_CEILING_DB
        if limited:
            gain = PEAK_CEILING_DB - peak
        tmp = out + ".part.wav"
        subprocess.run(["sox", "-R", "-D", mixed, "-t", "wav", "-e", "signed-integer", "-b", "16",
                        "-r", str(RATE), "-c", "1", tmp, "gain", f"{gain:.3f}"], check=True)
        y = read_float(tmp)
    final_peak = db(max(abs(v) for v in y))
    final_level = loudness(y)
    # A recipe that is nearly all attack cannot reach the target under the peak
    # ceiling; a little short is fine, more and it drowns under the music.
    if final_level < TARGET_LOUDNESS - LOUDNESS_SHORTFALL:
        os.remove(tmp)
        sys.exit(f"{recipe}: only {final_level:.1f} under its {final_peak:.1f} dBFS peak; "
                 "tame its attack (TAME or SQUEEZE in lib.sh)")
    if verbose:
        note = "  (held down by its peak)" if limited else ""
        print(f"{name:16s} {len(y) / RATE:5.2f} s  peak {final_peak:6.1f} dBFS  "
              f"loudness {final_level:6.1f}{note}", file=sys.stderr)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
