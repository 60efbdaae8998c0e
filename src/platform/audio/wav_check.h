// Sound effect files: what a WAV file must look like before it goes to the converter.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// Checks a WAV file's bytes: a RIFF "WAVE" file whose "fmt " chunk is integer PCM (8, 16,
// 24 or 32 bits) or IEEE float (32 or 64 bits), plainly or in the extensible form, with one
// or two channels at 8 to 192 kHz, and whose "data" chunk lies within the file. Returns
// why the file is refused, empty when it may be played. Safe on any bytes.
std::string checkWav(std::string_view bytes);

}  // namespace platform
