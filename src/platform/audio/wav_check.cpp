// Sound effect files: what a WAV file must look like before it goes to the converter.
#include "platform/audio/wav_check.h"

#include <cstdint>

namespace platform {
namespace {

// Reads `n` bytes at `at` as a little-endian number, working from the highest byte down; bytes 44
// AC 00 00 give 0xAC44, which is 44100. Each caller first checks that the bytes lie within `b`.
std::uint32_t le(std::string_view b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + std::size_t(i)]);
  return v;
}

// 0xFFFE means the real encoding sits in the first two bytes of the extensible chunk's sub-format.
constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

}  // namespace

std::string checkWav(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return "not a WAV file";
  bool haveFormat = false;
  std::size_t pos = 12;
  // Each chunk starts with an 8-byte header: a 4-byte id, then a 4-byte little-endian length.
  while (pos + 8 <= b.size()) {
    const std::string_view id = b.substr(pos, 4);
    const std::uint32_t len = le(b, pos + 4, 4);
    const std::size_t body = pos + 8;
    // Comparing with the bytes left, rather than adding `len` to `body`, keeps a length near 4 GB
    // from wrapping. A data chunk claiming 1000 bytes with 600 left is reported as running 400
    // bytes past the end.
    if (len > b.size() - body) {
      if (id == "data")
        return "its sound data runs " + std::to_string(len - (b.size() - body)) + " bytes past the end of the file";
      return "its \"" + std::string(id) + "\" chunk runs past the end of the file";
    }
    if (id == "fmt ") {
      if (len < 16) return "its format chunk is too short";
      std::uint16_t tag = std::uint16_t(le(b, body, 2));
      const std::uint32_t channels = le(b, body + 2, 2), rate = le(b, body + 4, 4);
      const std::uint32_t blockAlign = le(b, body + 12, 2), bits = le(b, body + 14, 2);
      if (tag == kExtensible) {
        if (len < 40) return "its extensible format chunk is too short";
        tag = std::uint16_t(le(b, body + 24, 2));  // the sub-format's first two bytes
      }
      if (tag != kPcm && tag != kFloat) return "its encoding (" + std::to_string(tag) + ") is neither PCM nor float";
      if (tag == kPcm && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "it has " + std::to_string(bits) + "-bit samples";
      if (tag == kFloat && bits != 32 && bits != 64) return "it has " + std::to_string(bits) + "-bit float samples";
      if (channels < 1 || channels > 2) return "it has " + std::to_string(channels) + " channels";
      if (rate < 8000 || rate > 192000) return "its sample rate is " + std::to_string(rate) + " Hz";
      // Stereo 16-bit, for example, must give a block size of 4.
      if (blockAlign != channels * bits / 8) return "its block size does not match its samples";
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return "its sound data comes before its format";
      // The first data chunk after a format ends the check, so any later chunks are never looked
      // at.
      return {};
    }
    // An odd-length chunk is followed by a pad byte. A 7-byte chunk at 12 moves the next one to 12
    // + 8 + 7 + 1 = 28.
    pos = body + len + (len & 1);
  }
  return haveFormat ? "it has no sound data" : "it has no format chunk";
}

}  // namespace platform
