# Someone startled: a quick upward zip, then a bright two-note stab that
# wobbles as it fades ("!").
new zip.wav synth 0.09 square 400-1600 fade t 0.005 0.09 0.01
decay s1.wav 0.45 square 1568
decay s2.wav 0.45 square 2093
mix stab.wav 1 s1.wav 0.8 s2.wav
fx stab.wav stab2.wav lowpass 5000 tremolo 14 50
at stab2.wav stab3.wav 0.08
mix m.wav 0.6 zip.wav 1 stab3.wav
fx m.wav out.wav reverb 20 50 40 trim 0 0.65 fade t 0 0.65 0.1
