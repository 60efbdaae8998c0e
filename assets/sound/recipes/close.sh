# Lights out at the table: the six lids slap shut one after another, then a
# big switch falls with a clack and the power hum dies away.
parts=()
for i in 0 1 2 3 4 5; do
  decay "c$i.wav" 0.09 sine "$(awk -v i="$i" 'BEGIN { print 180 + i * 17 }')"
  noise "k$i.wav" 0.04 pinknoise "1$i"
  fx "k$i.wav" "kf$i.wav" lowpass 1400 fade l 0.001 0.04 0.039
  mix "l$i.wav" 1 "c$i.wav" 0.8 "kf$i.wav"
  at "l$i.wav" "p$i.wav" "$(awk -v i="$i" 'BEGIN { print i * 0.045 }')"
  parts+=(1 "p$i.wav")
done
mix lids.wav "${parts[@]}"
noise s.wav 0.03 whitenoise 2.2
fx s.wav clack.wav highpass 1500 fade p 0.0005 0.03 0.029
decay chunk.wav 0.2 sine 75
new h.wav synth 0.45 sawtooth 120:35 lowpass 500 fade t 0 0.45 0.45
mix sw.wav 0.6 clack.wav 1 chunk.wav 0.7 h.wav
at sw.wav sw2.wav 0.32
mix m.wav 1 lids.wav 1 sw2.wav
fx m.wav t.wav reverb 25 50 40 trim 0 0.95 fade t 0 0.95 0.1
fx t.wav out.wav "${TAME[@]}"
