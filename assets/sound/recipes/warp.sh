# Space folding: a warbling tone shooting upwards, a fifth above it in
# shimmer, swirling through a phaser and ringing out.
new a.wav synth 1.0 sine 180/1600 tremolo 18 60
new b.wav synth 1.0 triangle 270-2400 tremolo 23 50
noise n.wav 1.0 pinknoise 2.1
fx n.wav air.wav highpass 2000 fade q 0.6 1.0 0.3
mix m.wav 1 a.wav 0.5 b.wav 0.15 air.wav
fx m.wav out.wav fade q 0.25 1.0 0.3 phaser 0.8 0.74 3 0.4 0.5 -t pad 0 0.4 reverb 50 50 80 trim 0 1.4 fade t 0 1.4 0.3
