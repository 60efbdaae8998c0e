# Confirmation: two quick rising notes (E6, then B6) with a soft bell tail.
decay n1.wav 0.12 square E6
decay n2.wav 0.30 square B6
decay h2.wav 0.30 sine B7
mix b.wav 1 n2.wav 0.4 h2.wav
at b.wav b2.wav 0.06
mix m.wav 1 n1.wav 1 b2.wav
fx m.wav out.wav lowpass 7000 reverb 20 50 30 fade t 0 0.42 0.05
