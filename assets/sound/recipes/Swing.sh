# A swing through the air: a whoosh of noise whose pitch sweeps up and back
# down as the arm passes.
noise n.wav 0.45 pinknoise 4.1
fx n.wav w.wav bandpass 900 1.5q bend -f 80 0.02,1100,0.2 0,-700,0.16 fade h 0.22 0.45 0.22
fx n.wav hi.wav bandpass 3000 3q bend -f 80 0.05,900,0.15 fade h 0.2 0.45 0.2
mix out.wav 1 w.wav 0.3 hi.wav
