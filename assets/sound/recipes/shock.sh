# The skeleton jumps out: a low boom and a harsh, shuddering chord of
# clashing saws, with bones rattling on top. A fright, but a cartoon one.
new k.wav synth 0.6 sine 75:40 synth 0.6 exp amod 1.66 0 0 0.2 25
for f in 220 233 311 329.6; do
  new "s$f.wav" synth 1.4 sawtooth "$f"
done
mix ch.wav 1 s220.wav 0.9 s233.wav 0.8 s311.wav 0.7 s329.6.wav
fx ch.wav chord.wav lowpass 2500 tremolo 12 60 fade l 0.005 1.4 1.2
noise n.wav 0.9 whitenoise 11.0
fx n.wav rattle.wav bandpass 2600 2q synth 0.9 square amod 21 fade t 0.01 0.9 0.6
at rattle.wav rattle2.wav 0.1
mix m.wav 1 k.wav 1 chord.wav 0.5 rattle2.wav
fx m.wav out.wav compand 0.001,0.15 -60,-60,-20,-12,0,-8 0 -90 0.001 reverb 30 50 50 trim 0 1.6 fade t 0 1.6 0.3
