# A power-up: a fast major arpeggio climbing two octaves, with a bright sweep
# behind it.
parts=()
i=0
for n in C5 E5 G5 C6 E6 G6 C7; do
  decay "n$i.wav" 0.3 square "$n"
  at "n$i.wav" "p$i.wav" "$(awk -v i="$i" 'BEGIN { print i * 0.055 }')"
  parts+=(1 "p$i.wav")
  i=$((i + 1))
done
new sw.wav synth 0.4 sine 500/3000 fade q 0.05 0.4 0.2
mix m.wav "${parts[@]}" 1.2 sw.wav
fx m.wav out.wav lowpass 6000 reverb 20 50 40 trim 0 0.8 fade t 0 0.8 0.15
