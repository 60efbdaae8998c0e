# A heavy old door swung open: a long creak (a hinge sticking and slipping,
# that is a train of ticks rung through two narrow resonances), its rate and
# pitch wandering as the door moves.
new t1.wav synth 0.7 sawtooth 28:52 bend 0.1,250,0.4
new t2.wav synth 0.6 sawtooth 46:30 bend 0.05,-200,0.4
join ticks.wav t1.wav t2.wav
fx ticks.wav r1.wav bandpass 760 9q
fx ticks.wav r2.wav bandpass 1580 12q
fx ticks.wav body.wav lowpass 300
mix m.wav 1 r1.wav 0.6 r2.wav 0.3 body.wav
fx m.wav out.wav fade q 0.12 1.3 0.35 reverb 20 50 40
