// Text encodings: the conversions between UTF-8 and CP932 (iconv), and UTF-8 code points.
#include "platform/files/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <utility>

namespace platform {
namespace {

// Converts with iconv; on an invalid or unconvertible sequence, emits `replacement` and
// skips one input byte (decoding) or one code point (encoding).
std::string convert(std::string_view in, const char* to, const char* from, std::string_view replacement,
                    bool skipCodePoint) {
  // When iconv cannot open this pair of encodings, the input is returned unconverted rather than
  // dropped.
  iconv_t cd = iconv_open(to, from);
  if (cd == iconv_t(-1)) return std::string(in);  // NOLINT(performance-no-int-to-ptr): iconv's failure value
  std::string out;
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  std::size_t left = in.size();
  char buffer[1024];
  // Each pass converts into the 1024-byte buffer, and whatever was produced is appended before the
  // result is checked. E2BIG therefore only means the buffer filled, and the loop simply goes on
  // with an empty one.
  while (left > 0) {
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    std::size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, dst - buffer);
    if (r == std::size_t(-1)) {
      if (errno == E2BIG) continue;
      // Any other failure (an invalid sequence, or one cut short at the end) leaves src on the
      // offending byte. The replacement goes out and the input moves past that byte.
      out.append(replacement);
      std::size_t skip = 1;
      if (skipCodePoint) {
        unsigned char c = static_cast<unsigned char>(*src);
        // The skip length comes from the UTF-8 lead byte: 0xE3 skips 3 and 0xF0 skips 4. A stray
        // continuation byte such as 0x85 skips 1. The clamp to left keeps a sequence cut short at
        // the end of the text from stepping past it.
        skip = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (skip > left) skip = left;
      }
      src += skip;
      left -= skip;
    }
  }
  iconv_close(cd);
  return out;
}

// The code point at the front of `s` and how many bytes it takes; none (0 bytes) when they
// are not a valid sequence: cut short, overlong, a surrogate or past U+10FFFF.
std::pair<char32_t, std::size_t> frontCodePoint(std::string_view s) {
  // The caller must pass a non-empty string. Both callers check this before calling.
  const auto b = static_cast<unsigned char>(s.front());
  const std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || len > s.size()) return {0, 0};
  char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(s[k]);
    if ((c & 0xC0) != 0x80) return {0, 0};
    cp = (cp << 6) | (c & 0x3F);
  }
  // Indexed by length, this rejects overlong forms: C0 80 decodes to 0, below kMin[2] = 0x80, so
  // it gives no code point.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
  return {cp, len};
}

}  // namespace

std::string cp932ToUtf8(std::string_view bytes) { return convert(bytes, "UTF-8", "CP932", "\xEF\xBF\xBD", false); }

std::string utf8ToCp932(std::string_view text) { return convert(text, "CP932", "UTF-8", "?", true); }

std::vector<std::string> splitCodePoints(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // This only checks the shape of the bytes, not overlong forms. A bad lead byte, or a sequence
    // cut short like "\xE3\x81" at the end, falls back to single bytes.
    std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    if (i + n > text.size()) n = 1;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) n = 1;
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

namespace {

// Whole-text conversion with iconv; nothing when any part does not convert.
std::optional<std::string> convertExact(std::string_view in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == iconv_t(-1)) return std::nullopt;  // NOLINT(performance-no-int-to-ptr): iconv's failure value
  // The output gets room for four bytes per input byte, so the conversion is done in one call. A
  // left that is not 0 means part of the input stayed unconverted.
  std::string out(in.size() * 4 + 8, '\0');
  char* src = const_cast<char*>(in.data());
  std::size_t left = in.size();
  char* dst = out.data();
  std::size_t room = out.size();
  const bool ok = iconv(cd, &src, &left, &dst, &room) != std::size_t(-1) && left == 0 &&
                  iconv(cd, nullptr, nullptr, &dst, &room) != std::size_t(-1);
  iconv_close(cd);
  if (!ok) return std::nullopt;
  // The room left over is the unused tail, and it is cut off.
  out.resize(out.size() - room);
  return out;
}

}  // namespace

std::optional<std::string> cp932ToUtf8Exact(std::string_view bytes) { return convertExact(bytes, "UTF-8", "CP932"); }

std::optional<std::string> utf8ToCp932Exact(std::string_view text) { return convertExact(text, "CP932", "UTF-8"); }

std::string jisToCp932(int row, int cell) {
  // Two rows share each lead byte. Odd rows take trail bytes from 0x40 and skip 0x7F, so cell 64
  // gives 0x80. Even rows start at 0x9F. Row 1 cell 1 gives 81 40, and row 63 gives lead 0xE0.
  const int lead = ((row - 1) >> 1) + (row <= 62 ? 0x81 : 0xC1);
  const int trail = (row & 1) ? cell + 0x3F + (cell >= 64 ? 1 : 0) : cell + 0x9E;
  return {char(lead), char(trail)};
}

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  while (!s.empty()) {
    const auto [cp, length] = frontCodePoint(s);
    if (length > 0) out.push_back(cp);
    // An invalid byte is dropped, and decoding goes on at the next one.
    s.remove_prefix(length > 0 ? length : 1);
  }
  return out;
}

std::string printable(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const auto [cp, length] = frontCodePoint(bytes);
    // C0 controls, DEL and C1 controls are escaped. For an invalid byte cp is 0, so it is escaped
    // as well: 0xFF becomes "\xff".
    const bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
    const std::size_t n = length > 0 ? length : 1;
    if (length == 0 || control) {
      for (const char c : bytes.substr(0, n)) {
        const auto b = static_cast<unsigned char>(c);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 15];
      }
    } else {
      out.append(bytes.substr(0, n));
    }
    bytes.remove_prefix(n);
  }
  return out;
}

std::string encodeUtf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += char(cp);
  } else if (cp < 0x800) {
    s += char(0xC0 | (cp >> 6));
    s += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += char(0xE0 | (cp >> 12));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  } else {
    s += char(0xF0 | (cp >> 18));
    s += char(0x80 | ((cp >> 12) & 0x3F));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  }
  return s;
}

}  // namespace platform
