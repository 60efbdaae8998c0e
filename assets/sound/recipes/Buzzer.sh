# Refusal: a flat, low two-pulse buzz, two detuned saws beating against each
# other.
new p.wav synth 0.16 sawtooth 110 synth 0.16 sawtooth mix 116.5 fade t 0.005 0.16 0.02
silence gap.wav 0.05
join m.wav p.wav gap.wav p.wav
fx m.wav out.wav lowpass 2500 overdrive 8 fade t 0.005 0.37 0.02
