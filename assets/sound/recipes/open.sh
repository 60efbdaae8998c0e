# A treasure box lid lifted: a short creak of the hinge, then the lid falls
# back onto its stop with a wooden clunk.
new t.wav synth 0.3 sawtooth 40:70
fx t.wav r1.wav bandpass 1100 10q
fx t.wav r2.wav bandpass 2300 12q
mix creak.wav 1 r1.wav 0.5 r2.wav
fx creak.wav creak2.wav fade q 0.05 0.3 0.08
decay clunk.wav 0.12 sine 240
noise n.wav 0.06 pinknoise 9.0
fx n.wav knock.wav lowpass 1500 fade l 0.001 0.06 0.059
mix lid.wav 1 clunk.wav 0.8 knock.wav
at lid.wav lid2.wav 0.3
mix m.wav 0.8 creak2.wav 1 lid2.wav
fx m.wav t.wav pad 0 0.1 reverb 20 50 30 trim 0 0.62 fade t 0 0.62 0.1
fx t.wav out.wav "${TAME[@]}"
