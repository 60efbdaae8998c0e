// The damaged files players met: bytes that once hung the game, flooded its memory or were
// taken for a table of nothing. The same bytes are the fuzzers' regression seeds.
#pragma once
#include <string>

namespace testing_support {

// A 57-byte PNG: its header, then a chunk claiming 0x7FFFFFFF bytes.
std::string pngWithEndlessChunk();
// A 4.7 KB BMP claiming a width of 67,108,946 pixels.
std::string bmpClaimingHugeWidth();
// A 4096 x 4096 PNG header over a few bytes of picture data.
std::string pngTooShortForItsSize();
// Random bytes in place of the glyph table.
std::string randomBytes(std::size_t n, unsigned seed = 12345);

// A PNG chunk of `type` around `body`; the check sum is left zero.
std::string pngChunk(const std::string& type, const std::string& body);
// The PNG signature and a header chunk.
std::string pngHeader(unsigned width, unsigned height, int depth = 8, int colourType = 6);

}  // namespace testing_support
