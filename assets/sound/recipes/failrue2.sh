# A smaller letdown: a single slide down, like air going out of a balloon,
# ending in a soft plop.
new s.wav synth 0.7 triangle 700-150 lowpass 3000
fx s.wav slide.wav bend -f 80 $(vib 0.7 9 60 0) fade t 0.01 0.7 0.15
new plop.wav synth 0.12 sine 300:120 synth 0.12 exp amod 8.3 0 0 0.5 25
at plop.wav plop2.wav 0.66
mix m.wav 1 slide.wav 0.9 plop2.wav
fx m.wav out.wav reverb 15 50 30 trim 0 0.95 fade t 0 0.95 0.1
