// Surfaces into PNG files: rows scaled, Sub-filtered and deflated by zlib as they are made.
#include "platform/pictures/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace platform {

namespace {

void putBe32(std::string& out, std::uint32_t v) {
  out += char(v >> 24);
  out += char(v >> 16);
  out += char(v >> 8);
  out += char(v);
}

// Picture data is split into chunks of this size: a chunk's length must stay below 2^31, and
// readers need not hold a large one whole.
constexpr std::size_t kLargestDataChunk = std::size_t(1) << 20;

// Appends a chunk: length, type, data, and the CRC of type and data.
void putChunk(std::string& out, std::string_view type, std::string_view data) {
  putBe32(out, std::uint32_t(data.size()));
  const std::size_t typeAt = out.size();
  out += type;
  out += data;
  const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeAt);
  putBe32(out, std::uint32_t(crc32_z(crc32_z(0, nullptr, 0), checked, type.size() + data.size())));
}

// One zlib stream, fed a row at a time, its output kept in a string.
class Deflater {
 public:
  Deflater() {
    // Level 1: the scaled rows repeat whole, which the quickest level already finds; the
    // higher ones only add time while the player waits for the key to answer.
    if (deflateInit(&z_, 1) != Z_OK) throw std::runtime_error("zlib: cannot start compressing");
  }
  ~Deflater() { deflateEnd(&z_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  void feed(const unsigned char* data, std::size_t size, bool last) {
    z_.next_in = const_cast<Bytef*>(data);  // zlib's interface predates const; it never writes
    z_.avail_in = uInt(size);
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    for (;;) {
      unsigned char buffer[64 * 1024];
      z_.next_out = buffer;
      z_.avail_out = sizeof buffer;
      const int status = deflate(&z_, flush);
      if (status == Z_STREAM_ERROR) throw std::runtime_error("zlib: the stream broke while compressing");
      out_.append(reinterpret_cast<const char*>(buffer), sizeof buffer - z_.avail_out);
      if (last ? status == Z_STREAM_END : z_.avail_in == 0 && z_.avail_out != 0) return;
    }
  }
  const std::string& output() const { return out_; }

 private:
  z_stream z_{};
  std::string out_;
};

}  // namespace

std::string encodePng(const Surface& picture, int scale) {
  if (picture.width() <= 0 || picture.height() <= 0) return {};
  scale = std::clamp(scale, 1, kLargestPngScale);
  const std::uint32_t width = std::uint32_t(picture.width()) * std::uint32_t(scale);
  const std::uint32_t height = std::uint32_t(picture.height()) * std::uint32_t(scale);

  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  putBe32(header, width);
  putBe32(header, height);
  // 8 bits per sample, RGB, deflate, adaptive filtering, not interlaced.
  header += std::string_view("\x08\x02\x00\x00\x00", 5);
  putChunk(out, "IHDR", header);

  // A row is its filter byte and three bytes a pixel. Under Sub each byte holds its
  // difference from the same sample a pixel to the left: zero inside every scaled square.
  std::vector<unsigned char> row(1 + std::size_t(width) * 3);
  row[0] = 1;
  Deflater zlib;
  for (int y = 0; y < picture.height(); ++y) {
    const Pixel* source = picture.row(y);
    unsigned char* at = row.data() + 1;
    Pixel before = 0;
    for (int x = 0; x < picture.width(); ++x) {
      const Pixel p = source[x];
      at[0] = static_cast<unsigned char>((p >> 16) - (before >> 16));
      at[1] = static_cast<unsigned char>((p >> 8) - (before >> 8));
      at[2] = static_cast<unsigned char>(p - before);
      std::fill(at + 3, at + 3 * scale, 0);
      at += 3 * scale;
      before = p;
    }
    for (int copy = 0; copy < scale; ++copy)
      zlib.feed(row.data(), row.size(), y == picture.height() - 1 && copy == scale - 1);
  }
  const std::string_view data = zlib.output();
  for (std::size_t at = 0; at < data.size(); at += kLargestDataChunk)
    putChunk(out, "IDAT", data.substr(at, kLargestDataChunk));
  putChunk(out, "IEND", {});
  return out;
}

}  // namespace platform
