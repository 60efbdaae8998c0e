// PNG pictures into surfaces: a quick path for the game's own kinds of file, libpng for the rest.
#include "platform/pictures/png_decoder.h"

#include <libdeflate.h>
#include <png.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/pictures/picture_check.h"

namespace platform {

namespace {

// ---- libpng ----

// libpng reports errors by longjmp: nothing between setjmp and the end of decodeRows may need
// a destructor, so the rows are written through plain pointers into memory `into` owns.
struct PngReader {
  std::string_view bytes;
  std::size_t at = 0;
  char complaint[160] = {};
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
  if (count > reader->bytes.size() - reader->at) png_error(png, "the file ends inside its picture data");
  std::memcpy(out, reader->bytes.data() + reader->at, count);
  reader->at += count;
}

void keepComplaint(png_structp png, png_const_charp message) {
  auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
  std::snprintf(reader->complaint, sizeof reader->complaint, "%s", message);
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

bool decodeRows(png_structp png, png_infop info, Surface& into) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  const int colourType = png_get_color_type(png, info);
  if (width < 1 || height < 1 || width > png_uint_32(kLargestPictureSide) || height > png_uint_32(kLargestPictureSide))
    png_error(png, "the picture's size is out of range");
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t(width) * sizeof(Pixel)) png_error(png, "unexpected row layout");
  into.resize(int(width), int(height));
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < int(height); ++y) png_read_row(png, reinterpret_cast<png_bytep>(into.row(y)), nullptr);
  png_read_end(png, nullptr);
  return true;
}

// ---- the quick path ----

std::uint32_t be32(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// The Paeth filter, the one most rows of drawn pictures take. Each byte depends on the one a
// pixel before it: the pixel before is kept in registers, channel by channel, so the channels'
// chains run side by side instead of each byte waiting for the last one's store.
template <int kBpp>
void paethRow(unsigned char* row, const unsigned char* up, std::size_t n) {
  int left[kBpp], upLeft[kBpp];
  for (int k = 0; k < kBpp && std::size_t(k) < n; ++k) {
    row[k] = static_cast<unsigned char>(row[k] + up[k]);
    left[k] = row[k];
    upLeft[k] = up[k];
  }
  for (std::size_t x = kBpp; x + kBpp <= n; x += kBpp)
#pragma GCC unroll 4
    for (int k = 0; k < kBpp; ++k) {
      const int a = left[k], b = up[x + std::size_t(k)], c = upLeft[k];
      const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
      const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      left[k] = (row[x + std::size_t(k)] + predicted) & 255;
      row[x + std::size_t(k)] = static_cast<unsigned char>(left[k]);
      upLeft[k] = b;
    }
}

// The Up filter, sixteen bytes at a time: with None, the only filter of the game's own drawn
// pictures (the build writes them so, see tools/pngrepack.cpp).
void upRow(unsigned char* row, const unsigned char* up, std::size_t n) {
  using Bytes = unsigned char __attribute__((vector_size(16)));
  std::size_t x = 0;
  for (; x + sizeof(Bytes) <= n; x += sizeof(Bytes)) {
    Bytes a, b;
    std::memcpy(&a, row + x, sizeof a);
    std::memcpy(&b, up + x, sizeof b);
    a += b;
    std::memcpy(row + x, &a, sizeof a);
  }
  for (; x < n; ++x) row[x] = static_cast<unsigned char>(row[x] + up[x]);
}

// Undoes one row's filter in place. `up` is the row above, unfiltered (zeros for the first).
template <int kBpp>
void unfilter(unsigned char filter, unsigned char* row, const unsigned char* up, std::size_t n) {
  switch (filter) {
    case 1:
      for (std::size_t x = kBpp; x < n; ++x) row[x] = static_cast<unsigned char>(row[x] + row[x - kBpp]);
      break;
    case 2: upRow(row, up, n); break;
    case 3:
      for (std::size_t x = 0; x < kBpp; ++x) row[x] = static_cast<unsigned char>(row[x] + (up[x] >> 1));
      for (std::size_t x = kBpp; x < n; ++x)
        row[x] = static_cast<unsigned char>(row[x] + ((row[x - kBpp] + up[x]) >> 1));
      break;
    case 4: paethRow<kBpp>(row, up, n); break;
    default: break;
  }
}

// One unfiltered row of samples into pixels: grey (1), grey and alpha (2), RGB (3), RGBA (4);
// a palette row (1, with `palette`) is looked up.
template <int kBpp>
void toPixels(const unsigned char* row, Pixel* out, int width, const Pixel* palette) {
  if constexpr (kBpp == 3) {
    // Four bytes read at once, the fourth dropped, the three turned round: all but the last
    // pixel, whose fourth byte may lie past the data.
    for (; width > 1; --width, row += 3, ++out) {
      std::uint32_t v;
      std::memcpy(&v, row, sizeof v);
      if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
      *out = v >> 8;
    }
  }
  for (int x = 0; x < width; ++x, row += kBpp) {
    if constexpr (kBpp >= 3)
      out[x] = rgb(row[0], row[1], row[2]);
    else if (palette && kBpp == 1)
      out[x] = palette[row[0]];
    else
      out[x] = Pixel(row[0]) * 0x010101u;
  }
}

template <int kBpp>
void unfilterAll(unsigned char* raw, int width, int height, const Pixel* palette, Surface& into) {
  const std::size_t stride = std::size_t(width) * kBpp + 1;
  const std::vector<unsigned char> zeros(stride);
  for (int y = 0; y < height; ++y) {
    unsigned char* row = raw + stride * std::size_t(y);
    const unsigned char* up = y ? row - stride + 1 : zeros.data();
    unfilter<kBpp>(row[0], row + 1, up, stride - 1);
    toPixels<kBpp>(row + 1, into.row(y), width, palette);
  }
}

struct Decompressor {
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  ~Decompressor() { libdeflate_free_decompressor(d); }
  Decompressor() = default;
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
};

// Where the picture data is inflated before it is unfiltered: one buffer a thread, kept from
// one picture to the next. A fresh buffer the size of an event picture's data is some three
// hundred pages the kernel must first map (dear on a virtual machine); a kept one is warm.
// A larger picture (the glyph sheet, decoded once) gets a buffer of its own, given back at once.
constexpr std::size_t kKeptBytes = std::size_t(4) << 20;

unsigned char* inflateBuffer(std::size_t bytes, PixelBuffer& once) {
  const std::size_t pixels = (bytes + sizeof(Pixel) - 1) / sizeof(Pixel);
  thread_local PixelBuffer kept;
  PixelBuffer& buffer = bytes > kKeptBytes ? once : kept;
  if (buffer.size() < pixels) buffer = PixelBuffer(pixels);
  return reinterpret_cast<unsigned char*>(buffer.data());
}

enum class Quick { decoded, leftToLibpng };

// The picture when it is of a kind the quick path knows and every critical chunk is whole;
// otherwise nothing is decided and libpng reads the file.
Quick decodeQuickly(std::string_view file, Surface& into) {
  const auto* b = reinterpret_cast<const unsigned char*>(file.data());
  const std::size_t size = file.size();
  // checkPicture has seen the signature and a whole IHDR.
  const std::uint32_t width = be32(b + 16), height = be32(b + 20);
  const int depth = b[24], colourType = b[25], interlace = b[28];
  int bpp = 0;
  switch (colourType) {
    case 0: bpp = 1; break;
    case 2: bpp = 3; break;
    case 3: bpp = 1; break;
    case 4: bpp = 2; break;
    case 6: bpp = 4; break;
    default: return Quick::leftToLibpng;
  }
  if (depth != 8 || interlace != 0 || width < 1 || height < 1 || width > std::uint32_t(kLargestPictureSide) ||
      height > std::uint32_t(kLargestPictureSide))
    return Quick::leftToLibpng;

  // The chunks, in the order libpng insists on; a critical chunk must have its checksum.
  Pixel palette[256] = {};
  bool havePalette = false, ended = false, dataSeen = false, dataOver = false;
  std::vector<std::pair<const unsigned char*, std::size_t>> data;
  std::size_t dataBytes = 0;
  for (std::size_t pos = 8; !ended;) {
    if (size - pos < 12) return Quick::leftToLibpng;
    const std::uint32_t length = be32(b + pos);
    if (length > size - pos - 12) return Quick::leftToLibpng;
    const unsigned char* type = b + pos + 4;
    const unsigned char* body = b + pos + 8;
    const bool critical = !(type[0] & 0x20);
    if (critical && libdeflate_crc32(0, type, length + 4) != be32(body + length)) return Quick::leftToLibpng;
    const std::string_view name(reinterpret_cast<const char*>(type), 4);
    if (dataSeen && name != "IDAT") dataOver = true;
    if (name == "IDAT") {
      if (dataOver) return Quick::leftToLibpng;
      dataSeen = true;
      data.emplace_back(body, length);
      dataBytes += length;
    } else if (name == "PLTE") {
      if (havePalette || dataSeen || length % 3 || length / 3 > 256 || length == 0) return Quick::leftToLibpng;
      havePalette = true;
      for (std::uint32_t i = 0; i < length / 3; ++i) palette[i] = rgb(body[3 * i], body[3 * i + 1], body[3 * i + 2]);
    } else if (name == "IEND") {
      ended = true;
    } else if (name == "IHDR" ? pos != 8 : critical) {
      return Quick::leftToLibpng;  // a second header, or a critical chunk libpng alone knows
    }
    pos += 12 + std::size_t(length);
  }
  if (!dataSeen || (colourType == 3 && !havePalette)) return Quick::leftToLibpng;

  // The picture data as one stream: a file with a single chunk of it is read in place; the
  // chunks of any other are joined in a buffer the thread keeps, as it keeps the inflated data.
  thread_local std::vector<unsigned char> joined;
  const unsigned char* stream = data.front().first;
  std::size_t streamBytes = data.front().second;
  if (data.size() > 1) {
    joined.clear();
    joined.reserve(dataBytes);
    for (const auto& [part, bytes] : data) joined.insert(joined.end(), part, part + bytes);
    stream = joined.data();
    streamBytes = joined.size();
  }
  const std::size_t stride = std::size_t(width) * std::size_t(bpp) + 1;
  // Every byte of it is written by the inflater before it is read.
  PixelBuffer once;
  unsigned char* const raw = inflateBuffer(stride * height, once);
  static thread_local Decompressor inflater;
  if (!inflater.d) return Quick::leftToLibpng;
  std::size_t produced = 0;
  const bool inflated = libdeflate_zlib_decompress(inflater.d, stream, streamBytes, raw, stride * height, &produced) ==
                            LIBDEFLATE_SUCCESS &&
                        produced == stride * height;
  if (joined.capacity() > kKeptBytes) std::vector<unsigned char>().swap(joined);
  if (!inflated) return Quick::leftToLibpng;
  for (std::size_t y = 0; y < height; ++y)
    if (raw[y * stride] > 4) return Quick::leftToLibpng;

  into.resize(int(width), int(height));
  const Pixel* lookup = colourType == 3 ? palette : nullptr;
  switch (bpp) {
    case 1: unfilterAll<1>(raw, int(width), int(height), lookup, into); break;
    case 2: unfilterAll<2>(raw, int(width), int(height), nullptr, into); break;
    case 3: unfilterAll<3>(raw, int(width), int(height), nullptr, into); break;
    default: unfilterAll<4>(raw, int(width), int(height), nullptr, into); break;
  }
  return Quick::decoded;
}

}  // namespace

std::string decodePngWithLibpng(std::string_view bytes, Surface& into) {
  PngReader reader{bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, keepComplaint, ignoreWarning);
  if (!png) return "out of memory";
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return "out of memory";
  }
  png_set_read_fn(png, &reader, readFromMemory);
  const bool done = decodeRows(png, info, into);
  png_destroy_read_struct(&png, &info, nullptr);
  if (done) return {};
  into.resize(0, 0);
  return reader.complaint[0] ? reader.complaint : "unknown failure";
}

std::string decodePng(std::string_view bytes, Surface& into) {
  if (bytes.size() >= 8 + 8 + 13 + 4 && decodeQuickly(bytes, into) == Quick::decoded) return {};
  return decodePngWithLibpng(bytes, into);
}

}  // namespace platform
