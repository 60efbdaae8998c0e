# A door chime: ding-dong, two tubular bells a major third apart, the second
# one lower.
bell() { # bell OUT FREQ LEN
  decay p1.wav "$3" sine "$2"
  decay p2.wav "$(awk -v l="$3" 'BEGIN{print l * 0.6}')" sine "$(awk -v f="$2" 'BEGIN{print f * 2.76}')"
  decay p3.wav "$(awk -v l="$3" 'BEGIN{print l * 0.35}')" sine "$(awk -v f="$2" 'BEGIN{print f * 5.40}')"
  mix "$1" 1 p1.wav 0.35 p2.wav 0.15 p3.wav
}
bell ding.wav 659.3 1.6
bell dong.wav 523.3 1.8
at dong.wav dong2.wav 0.55
mix m.wav 1 ding.wav 1 dong2.wav
fx m.wav out.wav reverb 30 50 60 trim 0 2.35 fade t 0 2.35 0.2
