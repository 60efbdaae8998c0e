# A ray of light fired: a buzzing square tone sliding down with a fast
# wobble, over a thin electric hiss.
new z.wav synth 0.8 square 1400-380 lowpass 4000
fx z.wav zap.wav bend -f 80 $(vib 0.8 28 120 0) tremolo 55 30
noise n.wav 0.8 whitenoise 8.2
fx n.wav hiss.wav highpass 5000 tremolo 40 70
mix m.wav 1 zap.wav 0.2 hiss.wav
fx m.wav out.wav fade t 0.01 0.8 0.25 flanger 0 2 0 70 2 pad 0 0.2 reverb 30 50 40 trim 0 1.0
