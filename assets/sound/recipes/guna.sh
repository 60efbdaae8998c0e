# A gunshot in a hall: a sharp crack of noise, a low boom under it, and the
# hall answering. The crack is squeezed a little so its peak does not tower
# over the boom.
noise n.wav 0.35 whitenoise 0.2
fx n.wav crack.wav highpass 500 lowpass 7000 fade l 0.0005 0.35 0.34
new boom.wav synth 0.5 sine 90:38 synth 0.5 exp amod 2 0 0 0.2 25
noise r.wav 0.5 brownnoise 0.4
fx r.wav rumble.wav lowpass 300 fade l 0.005 0.5 0.49
mix m.wav 1 crack.wav 1.2 boom.wav 0.8 rumble.wav
fx m.wav out.wav compand 0.0005,0.08 -60,-60,-20,-12,0,-8 0 -90 0.001 pad 0 0.8 reverb 40 50 80 0 20 -2 trim 0 1.3 fade t 0 1.3 0.3
