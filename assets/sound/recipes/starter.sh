# A car started on a cold night: the starter motor grinds and the engine
# turns over a few times, catches, revs once and settles into a rough idle.
# Cranking: a whining motor, chugging with each compression stroke.
new whine.wav synth 0.9 sawtooth 190:230 lowpass 1200
fx whine.wav motor.wav tremolo 8 85
# The engine proper: firing pulses (a low saw) pitch-bent through its rev.
new eng.wav synth 1.8 sawtooth 38 synth 1.8 square mix 19 gain -6 bend -f 80 0.05,900,0.35 0.1,-600,0.5
fx eng.wav engine.wav lowpass 450 overdrive 10 tremolo 19 40 fade q 0.05 1.8 0.35
at engine.wav engine2.wav 0.85
mix m.wav 0.8 motor.wav 1 engine2.wav
fx m.wav out.wav highpass 25 reverb 15 50 20 trim 0 2.65 fade t 0 2.65 0.25
