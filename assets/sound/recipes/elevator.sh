# A lift on its way up: the motor hums and the cabin rattles faintly, then it
# slows, stops with a bump, and a small bell says the floor is reached.
new hum.wav synth 1.4 sawtooth 98:92 synth 1.4 sine mix 49:46 lowpass 400 fade q 0.3 1.4 0.35
noise r.wav 1.4 brownnoise 3.0
fx r.wav rattle.wav bandpass 250 2q tremolo 11 60 fade q 0.3 1.4 0.35
decay bump.wav 0.15 sine 60
at bump.wav bump2.wav 1.3
decay ding.wav 0.9 sine 1318.5
decay ding2.wav 0.6 sine 2637
mix d.wav 1 ding.wav 0.25 ding2.wav
at d.wav d2.wav 1.45
mix m.wav 0.8 hum.wav 0.4 rattle.wav 0.6 bump2.wav 0.9 d2.wav
fx m.wav out.wav reverb 20 50 40 trim 0 2.4 fade t 0 2.4 0.15
