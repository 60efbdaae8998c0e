# Something falling from a height: a long whistle dropping in pitch, then a
# heavy landing.
new w.wav synth 1.0 sine 1800/260 fade q 0.05 1.0 0.05
fx w.wav whistle.wav bend -f 80 $(vib 1.0 6 40 0.1)
new thud.wav synth 0.4 sine 80:40 synth 0.4 exp amod 2.5 0 0 0.3 25
noise n.wav 0.3 brownnoise 5.0
fx n.wav dust.wav lowpass 700 fade l 0.002 0.3 0.29
mix land.wav 1 thud.wav 0.7 dust.wav
at land.wav land2.wav 1.0
mix m.wav 0.5 whistle.wav 1 land2.wav
fx m.wav out.wav pad 0 0.2 reverb 25 50 50 trim 0 1.6 fade t 0 1.6 0.2
