# A vault door: the wheel's bolts retract with a ratchet, then the massive
# steel door swings on its hinge and settles with a deep, ringing boom.
noise n.wav 0.03 whitenoise 13.0
fx n.wav tick.wav bandpass 1800 3q fade p 0.0005 0.03 0.029
parts=()
for i in 0 1 2 3 4 5; do
  at tick.wav "t$i.wav" "$(awk -v i="$i" 'BEGIN { print i * 0.09 }')"
  parts+=(1 "t$i.wav")
done
mix ratchet.wav "${parts[@]}"
new h.wav synth 1.0 sawtooth 22:31 
fx h.wav hinge.wav bandpass 420 6q fade q 0.2 1.0 0.3
decay b1.wav 1.2 sine 48
decay b2.wav 1.0 sine 131
decay b3.wav 0.7 sine 347
noise c.wav 0.2 pinknoise 13.5
fx c.wav clang.wav lowpass 2500 fade l 0.001 0.2 0.19
mix boom.wav 1 b1.wav 0.5 b2.wav 0.3 b3.wav 0.6 clang.wav
at hinge.wav hinge2.wav 0.55
at boom.wav boom2.wav 1.5
mix m.wav 0.5 ratchet.wav 0.6 hinge2.wav 1 boom2.wav
fx m.wav t.wav reverb 50 50 80 trim 0 2.85 fade t 0 2.85 0.4
fx t.wav out.wav "${TAME[@]}"
