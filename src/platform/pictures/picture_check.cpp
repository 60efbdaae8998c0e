// Picture files: what a file must look like before the decoder sees it.
#include "platform/pictures/picture_check.h"

#include <initializer_list>
#include <string>

namespace platform {
namespace {

std::uint32_t be32(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
  return v;
}

// Deflate never shrinks data by more than about 1032 to 1.
constexpr std::uint64_t kDeflateRatio = 1032;

Message damaged(const std::string& english, const std::string& japanese) {
  return {"the picture is damaged: " + english, "画像ファイルが壊れています（" + japanese + "）。"};
}

// Bits per pixel of a colour type and bit depth; 0 when the pair is not valid.
int bitsPerPixel(int colourType, int depth) {
  const auto depthIn = [depth](std::initializer_list<int> ok) {
    for (int d : ok)
      if (d == depth) return true;
    return false;
  };
  switch (colourType) {
    case 0: return depthIn({1, 2, 4, 8, 16}) ? depth : 0;  // grey
    case 2: return depthIn({8, 16}) ? 3 * depth : 0;       // RGB
    case 3: return depthIn({1, 2, 4, 8}) ? depth : 0;      // palette
    case 4: return depthIn({8, 16}) ? 2 * depth : 0;       // grey and alpha
    case 6: return depthIn({8, 16}) ? 4 * depth : 0;       // RGBA
    default: return 0;
  }
}

}  // namespace

Message checkPicture(std::string_view b) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);
  if (b.substr(0, 8) != kSignature) return {"not a PNG picture", "PNG形式の画像ではありません。"};
  if (b.size() < 8 + 8 + 13 + 4 || be32(b, 8) != 13 || b.substr(12, 4) != "IHDR")
    return damaged("its header is missing", "ヘッダーがありません");
  const std::uint32_t width = be32(b, 16), height = be32(b, 20);
  const int depth = static_cast<std::uint8_t>(b[24]), colourType = static_cast<std::uint8_t>(b[25]);
  if (width < 1 || height < 1 || width > kLargestPictureSide || height > kLargestPictureSide) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    return {"the picture claims to be " + size + " pixels; at most 4096 x 4096 are read",
            "画像の大きさが " + size + " ピクセルとなっています。読めるのは 4096 x 4096 までです。"};
  }
  const int bits = bitsPerPixel(colourType, depth);
  if (bits == 0 || b[26] != 0 || b[27] != 0 || static_cast<std::uint8_t>(b[28]) > 1)
    return damaged("its pixel format is not valid", "画素の形式が正しくありません");

  // Every chunk within the file, up to the closing one.
  std::uint64_t pictureData = 0;
  bool closed = false;
  for (std::size_t pos = 8; !closed;) {
    if (b.size() - pos < 12) return damaged("it is cut short", "ファイルが途中で切れています");
    const std::uint32_t len = be32(b, pos);
    const std::string_view type = b.substr(pos + 4, 4);
    if (len > 0x7FFFFFFFu || len > b.size() - pos - 12)
      return damaged(
          "its \"" + std::string(type) + "\" chunk claims " + std::to_string(len) + " bytes, more than the file holds",
          "チャンクがファイルより長くなっています");
    if (type == "IDAT") pictureData += len;
    closed = type == "IEND";
    pos += 12 + std::size_t(len);
  }
  // Interlaced pictures add a few filter bytes per pass; a row more per pass covers them.
  const std::uint64_t rowBytes = (std::uint64_t(width) * bits + 7) / 8 + 1;
  const std::uint64_t pixels = rowBytes * (height + (b[28] ? 7 : 0));
  if (pictureData * kDeflateRatio + 1024 < pixels)
    return damaged("its picture data (" + std::to_string(pictureData) + " bytes) is too short for " +
                       std::to_string(width) + " x " + std::to_string(height) + " pixels",
                   "画素のデータが画像の大きさに足りません");
  return {};
}

}  // namespace platform
