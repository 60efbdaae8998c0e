# Unhurried steps on a hard floor: four heel-and-toe clicks, each a short
# burst of filtered noise over a soft low knock, left and right feet a little
# different, in a room with some echo.
step() { # step OUT SKIP CENTRE
  noise n.wav 0.06 whitenoise "$2"
  fx n.wav click.wav bandpass "$3" 1.2q fade p 0.001 0.06 0.055
  decay knock.wav 0.09 sine 95
  mix "$1" 1 click.wav 0.8 knock.wav
}
step l.wav 0.0 1700
step r.wav 0.3 1450
at r.wav r1.wav 0.48
at l.wav l2.wav 0.95
at r.wav r2.wav 1.42
mix s.wav 1 l.wav 0.9 r1.wav 1 l2.wav 0.9 r2.wav
fx s.wav out.wav pad 0 0.3 reverb 25 40 40 0 10 -4 "${SQUEEZE[@]}"
