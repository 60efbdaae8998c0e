# The maker's mark before the title: a shimmering rising arpeggio of bells
# over a low swell that opens into a held chord, a little grand, a little
# mysterious, gone before the title shows.
parts=()
i=0
for n in D5 A5 D6 E6 F#6 A6; do
  decay "b$i.wav" 1.6 sine "$n"
  decay "h$i.wav" 0.6 sine "$(awk -v i="$i" 'BEGIN { split("1174.7 1760 2349.3 2637 2960 3520", f, " "); print f[i + 1] * 2.0 }')"
  mix "bb$i.wav" 1 "b$i.wav" 0.2 "h$i.wav"
  at "bb$i.wav" "p$i.wav" "$(awk -v i="$i" 'BEGIN { print i * 0.12 }')"
  parts+=(1 "p$i.wav")
  i=$((i + 1))
done
mix arp.wav "${parts[@]}"
new p1.wav synth 2.6 sawtooth D3
new p2.wav synth 2.6 sawtooth A3
new p3.wav synth 2.6 sawtooth F#4
mix pad.wav 1 p1.wav 0.8 p2.wav 0.6 p3.wav
fx pad.wav pad2.wav lowpass 900 chorus 0.6 0.9 50 0.4 0.25 2 -t fade q 0.9 2.6 0.9
mix m.wav 0.9 arp.wav 1 pad2.wav
fx m.wav out.wav reverb 60 50 90 trim 0 2.8 fade t 0 2.8 0.5
