# A wooden door shut hard: the latch clicks, the slab thuds into its frame,
# the room rings briefly.
noise n.wav 0.02 whitenoise 0.05
fx n.wav click.wav highpass 2500 fade p 0.0005 0.02 0.018
noise b.wav 0.25 pinknoise 0.6
fx b.wav slab.wav lowpass 500 fade l 0.002 0.25 0.24
decay thud.wav 0.3 sine 68
decay wood.wav 0.12 sine 210
at click.wav click2.wav 0.03
mix m.wav 0.5 click.wav 1 slab.wav 1.2 thud.wav 0.5 wood.wav 0.35 click2.wav
fx m.wav out.wav pad 0 0.6 reverb 35 50 60 0 5 -3 trim 0 0.9 fade t 0 0.9 0.3
