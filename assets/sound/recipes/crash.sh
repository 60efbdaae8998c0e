# A crash: something big falls into a pile of metal and glass. A burst of
# noise, a few clanging inharmonic partials and shards skittering after.
noise n.wav 1.0 whitenoise 6.0
fx n.wav burst.wav lowpass 5000 fade l 0.001 1.0 0.99
decay c1.wav 1.0 sine 523
decay c2.wav 0.8 sine 1187
decay c3.wav 0.6 sine 1790
decay c4.wav 0.4 sine 2731
mix clang.wav 1 c1.wav 0.8 c2.wav 0.6 c3.wav 0.5 c4.wav
noise g.wav 0.05 whitenoise 7.3
fx g.wav shard.wav highpass 4000 fade p 0.001 0.05 0.049
at shard.wav sh1.wav 0.22
at shard.wav sh2.wav 0.37
at shard.wav sh3.wav 0.51
at shard.wav sh4.wav 0.74
new boom.wav synth 0.5 sine 70:45 synth 0.5 exp amod 2 0 0 0.2 25
mix m.wav 1 burst.wav 0.7 clang.wav 0.4 sh1.wav 0.3 sh2.wav 0.35 sh3.wav 0.2 sh4.wav 0.9 boom.wav
fx m.wav t.wav reverb 30 50 60 trim 0 1.6 fade t 0 1.6 0.3
fx t.wav out.wav "${SQUEEZE[@]}"
