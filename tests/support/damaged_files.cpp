// The damaged files players met: bytes that once hung the game, flooded its memory or were
// taken for a table of nothing. The same bytes are the fuzzers' regression seeds.
#include "support/damaged_files.h"

#include <cstdint>

namespace testing_support {
namespace {

std::string be32(std::uint32_t v) {
  return {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}
std::string le(std::uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
  return s;
}

}  // namespace

std::string pngChunk(const std::string& type, const std::string& body) {
  return be32(std::uint32_t(body.size())) + type + body + std::string(4, '\0');
}

std::string pngHeader(unsigned width, unsigned height, int depth, int colourType) {
  return std::string("\x89PNG\r\n\x1A\n", 8) +
         pngChunk("IHDR", be32(width) + be32(height) + char(depth) + char(colourType) + std::string(3, '\0'));
}

std::string pngWithEndlessChunk() { return pngHeader(731, 544) + be32(0x7FFFFFFF) + "bKGD" + std::string(16, '\0'); }

std::string bmpClaimingHugeWidth() {
  const std::uint32_t size = 4700;
  const std::string info = le(40, 4) + le(67108946, 4) + le(1, 4) + le(1, 2) + le(24, 2) + le(0, 4) + le(0, 4) +
                           le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4);
  const std::string head = "BM" + le(size, 4) + le(0, 4) + le(54, 4) + info;
  return head + std::string(size - head.size(), '\x55');
}

std::string pngTooShortForItsSize() {
  return pngHeader(4096, 4096) + pngChunk("IDAT", std::string(40, '\x78')) + pngChunk("IEND", "");
}

std::string randomBytes(std::size_t n, unsigned seed) {
  std::string s;
  unsigned x = seed;
  for (std::size_t i = 0; i < n; ++i) {
    x = x * 1103515245 + 12345;
    s.push_back(char(x >> 16));
  }
  return s;
}

}  // namespace testing_support
