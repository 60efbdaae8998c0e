# A blow landing: a quick swish of air, then a dull body thump with a slap on
# top of it.
noise w.wav 0.1 pinknoise 0.3
fx w.wav swish.wav bandpass 1800 1q bend 0,500,0.1 fade q 0.07 0.1 0.03
new thump.wav synth 0.22 sine 150:55 synth 0.22 exp amod 4.5 0 0 0.5 25
noise s.wav 0.08 whitenoise 0.9
fx s.wav slap.wav lowpass 3000 fade l 0.001 0.08 0.079
mix hit.wav 1.2 thump.wav 0.8 slap.wav
at hit.wav hit2.wav 0.09
mix m.wav 0.35 swish.wav 1 hit2.wav
fx m.wav out.wav pad 0 0.15 reverb 15 50 30 trim 0 0.5 fade t 0 0.5 0.1
