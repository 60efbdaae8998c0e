# A gunshot in a hall: a sharp, bright crack of noise, a low boom under it,
# and the hall answering. The crack is squeezed so its first instant does not
# tower over the rest of the bang.
noise n.wav 0.6 whitenoise 0.2
fx n.wav crack.wav highpass 700 lowpass 9000 fade l 0.0005 0.6 0.6
noise m.wav 0.25 whitenoise 0.9
fx m.wav body.wav bandpass 1200 0.8q fade l 0.001 0.25 0.25
new boom.wav synth 0.5 sine 90:38 synth 0.5 exp amod 2 0 0 0.2 25
noise r.wav 0.5 brownnoise 0.4
fx r.wav rumble.wav lowpass 300 fade l 0.005 0.5 0.49
mix m.wav 1.3 crack.wav 0.6 body.wav 0.8 boom.wav 0.6 rumble.wav
fx m.wav t.wav pad 0 0.8 reverb 45 50 90 0 20 -2 trim 0 1.3 fade t 0 1.3 0.4
fx t.wav out.wav "${TAME[@]}"
