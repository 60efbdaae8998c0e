# Lights back on: a switch thrown with a clack, the power hum swelling up and
# a bright shimmer opening out as the spotlight warms.
noise s.wav 0.03 whitenoise 3.3
fx s.wav clack.wav highpass 1800 fade p 0.0005 0.03 0.029
decay chunk.wav 0.15 sine 110
new h.wav synth 0.7 sawtooth 40:120 lowpass 700 fade q 0.3 0.7 0.2
new g1.wav synth 0.8 sine 1046.5 tremolo 9 40
new g2.wav synth 0.8 sine 1568 tremolo 7 40
new g3.wav synth 0.8 sine 2093 tremolo 11 40
mix glow.wav 1 g1.wav 0.7 g2.wav 0.5 g3.wav
fx glow.wav glow2.wav fade q 0.5 0.8 0.3
at glow2.wav glow3.wav 0.15
mix m.wav 0.6 clack.wav 0.8 chunk.wav 0.7 h.wav 0.6 glow3.wav
fx m.wav out.wav reverb 40 50 60 trim 0 1.1 fade t 0 1.1 0.15
