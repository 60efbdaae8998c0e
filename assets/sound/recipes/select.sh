# Cursor blip: one short, bright square tick with a glint of an octave above.
# It plays on every cursor move, so it is over in a blink.
decay a.wav 0.07 square 1320
decay b.wav 0.05 sine 2640
mix m.wav 1 a.wav 0.5 b.wav
fx m.wav out.wav lowpass 6000 fade t 0.001 0.07 0.01
