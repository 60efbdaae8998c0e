# A pistol butt cracked down on someone: a hard, bright knock of steel, a
# short metallic ring and a smack of flesh under it. Sharper and higher than
# the punch.
noise n.wav 0.03 whitenoise 1.3
fx n.wav knock.wav highpass 1200 fade p 0.0003 0.03 0.029
decay p1.wav 0.25 sine 2480
decay p2.wav 0.18 sine 3715
decay p3.wav 0.12 sine 5230
noise f.wav 0.1 pinknoise 1.7
fx f.wav smack.wav lowpass 1200 fade l 0.001 0.1 0.099
new thud.wav synth 0.15 sine 180:90 synth 0.15 exp amod 6.6 0 0 0.5 25
mix m.wav 1 knock.wav 0.35 p1.wav 0.25 p2.wav 0.15 p3.wav 0.8 smack.wav 0.7 thud.wav
fx m.wav t.wav pad 0 0.2 reverb 15 50 30 trim 0 0.45 fade t 0 0.45 0.1
fx t.wav out.wav "${SQUEEZE[@]}"
