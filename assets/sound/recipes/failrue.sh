# A flop: four sagging trombone-ish notes, the last one long and wobbling.
note() { # note OUT NOTE LEN
  new "$1" synth "$3" sawtooth "$2" synth "$3" sawtooth mix "$2" lowpass 1100 fade q 0.03 "$3" 0.06
}
note n1.wav G3 0.32
note n2.wav F#3 0.32
note n3.wav F3 0.32
note n4.wav E3 0.95
fx n4.wav n4v.wav bend -f 80 $(vib 0.95 5.5 70 0.12)
join m.wav n1.wav n2.wav n3.wav n4v.wav
fx m.wav out.wav reverb 20 50 40 trim 0 2.0 fade t 0 2.0 0.2
