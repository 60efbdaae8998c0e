# Fury boiling over: a growling low rumble that swells and shakes, with a
# hot, distorted edge.
new g.wav synth 1.2 sawtooth 55:75 synth 1.2 sawtooth mix 58:79
fx g.wav growl.wav overdrive 20 30 gain -8 lowpass 1200 tremolo 17 70 fade q 0.35 1.2 0.3
noise n.wav 1.2 brownnoise 12.0
fx n.wav rumble.wav lowpass 200 fade q 0.3 1.2 0.3
mix m.wav 1 growl.wav 0.6 rumble.wav
fx m.wav out.wav reverb 20 50 40 trim 0 1.35 fade t 0 1.35 0.15
