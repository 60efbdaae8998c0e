# Hurried steps, nearly running: seven dull thuds on boards, quicker and
# heavier than the walking steps, with a scuff of grit on every other one.
step() { # step OUT SKIP CENTRE
  noise n.wav 0.07 pinknoise "$2"
  fx n.wav body.wav lowpass 900 fade p 0.002 0.07 0.06
  noise g.wav 0.05 whitenoise "$2"
  fx g.wav grit.wav highpass 3000 fade t 0.005 0.05 0.04
  decay thud.wav 0.12 sine 70
  mix "$1" 1 body.wav 1 thud.wav 0.25 grit.wav
}
step a.wav 0.1 0
step b.wav 0.7 0
parts=()
for i in 0 1 2 3 4 5 6; do
  if ((i % 2)); then src=b.wav; w=0.8; else src=a.wav; w=1; fi
  at "$src" "s$i.wav" "$(awk -v i="$i" 'BEGIN { print i * 0.2 + (i % 2) * 0.015 }')"
  parts+=("$w" "s$i.wav")
done
mix s.wav "${parts[@]}"
fx s.wav out.wav pad 0 0.15 reverb 15 50 30 0 5 -6 "${SQUEEZE[@]}"
