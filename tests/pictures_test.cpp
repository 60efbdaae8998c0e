// Picture files: the checks before decoding, and loading real and damaged files.
#include "platform/pictures/pictures.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pictures/picture_check.h"
#include "platform/pictures/png_decoder.h"
#include "support/damaged_files.h"
#include "support/pictures.h"
#include "support/test_game.h"

namespace {

namespace ts = testing_support;

// Each case's bytes go straight to checkPicture with no file on disk. An accepted case must give
// an empty message, and a refused one an English reason that contains the given fragment, found
// with find so sizes may stand around it, together with a non-empty Japanese text.
TEST(PictureCheck, RefusesWhatIsNoPngOrClaimsMoreThanItHolds) {
  // The closing chunk ends every well-formed case, so leaving it out is what makes the "cut short"
  // case.
  const std::string iend = ts::pngChunk("IEND", "");
  // The data body is 64 bytes of 'x', which is not compressed data, yet the small picture is
  // accepted: the check looks only at the structure and the claimed sizes.
  const std::string someData = ts::pngChunk("IDAT", std::string(64, 'x'));
  // The largest accepted case is 1-bit grey (depth 1, colour type 0), whose 4096 unpacked rows
  // hold 4096 × (512 + 1 filter byte) = 2,101,248 bytes; it passes with 2100 bytes of data, while
  // the 40-byte file claiming the same size is refused.
  struct Case {
    const char* what;
    std::string bytes;
    // The test tells "accepted" by the string's first character being zero.
    const char* refusal;  // a part of the English reason, or "" when accepted
  } cases[] = {
      {"a small picture's header and data", ts::pngHeader(8, 8) + someData + iend, ""},
      {"a picture of the largest size",
       ts::pngHeader(4096, 4096, 1, 0) + ts::pngChunk("IDAT", std::string(2100, 'x')) + iend, ""},
      {"a chunk longer than the file (it once hung the game)", ts::pngWithEndlessChunk(), "more than the file holds"},
      {"a BMP claiming 67 million pixels a row (it once flooded memory)", ts::bmpClaimingHugeWidth(), "not a PNG"},
      {"4096 x 4096 from 40 bytes", ts::pngTooShortForItsSize(), "too short for 4096 x 4096"},
      {"wider than 4096", ts::pngHeader(4097, 1) + someData + iend, "4097 x 1"},
      {"taller than 4096", ts::pngHeader(1, 0x7FFFFFFF) + someData + iend, "1 x 2147483647"},
      {"no width", ts::pngHeader(0, 10) + someData + iend, "0 x 10"},
      {"16-bit palette", ts::pngHeader(8, 8, 16, 3) + someData + iend, "pixel format"},
      {"no header chunk", std::string("\x89PNG\r\n\x1A\n", 8) + someData + iend, "header is missing"},
      {"no closing chunk", ts::pngHeader(8, 8) + someData, "cut short"},
      {"a chunk cut short", ts::pngHeader(8, 8) + someData.substr(0, 40), "more than the file holds"},
      {"a GIF", "GIF89a", "not a PNG"},
      {"nothing", "", "not a PNG"},
  };
  for (const Case& c : cases) {
    const platform::Message why = platform::checkPicture(c.bytes);
    if (*c.refusal == 0) {
      EXPECT_TRUE(why.empty()) << c.what << ": " << why.english;
    } else {
      EXPECT_NE(why.english.find(c.refusal), std::string::npos) << c.what << ": " << why.english;
      // A refusal must carry its reason in both languages, not just English.
      EXPECT_FALSE(why.japanese.empty()) << c.what;
    }
  }
}

// A good picture is loaded first, and every damaged file is then loaded into the same surface, so
// each failure can be seen to leave that 20 × 10 picture in place.
TEST(Pictures, LoadRealFilesAndEndDamagedOnesWithTheirReason) {
  ts::TempGameFolder folder;
  const std::filesystem::path good = folder.path() / "good.png";
  // A single-colour picture makes any pixel a check of the colour conversion; (5,5) lies well
  // inside it.
  ts::writePicture(good, 20, 10, platform::rgb(10, 20, 30));
  platform::Surface s;
  // An empty Message means the load succeeded.
  ASSERT_TRUE(platform::loadPicture(good, s).empty());
  EXPECT_EQ(s.width(), 20);
  EXPECT_EQ(s.height(), 10);
  EXPECT_EQ(s.at(5, 5), platform::rgb(10, 20, 30));

  // These bytes go through loadPicture from disk, so the reasons come from the loader's own
  // checks, or from the decoder for the last case.
  struct Case {
    const char* what;
    std::string bytes;
    const char* refusal;
  } cases[] = {
      {"a chunk longer than the file", ts::pngWithEndlessChunk(), "more than the file holds"},
      {"a BMP", ts::bmpClaimingHugeWidth(), "not a PNG"},
      {"a header over nothing", ts::pngTooShortForItsSize(), "too short"},
      // Passes the checks; the decoder itself finds the data is no picture.
      {"picture data that is not compressed data",
       ts::pngHeader(8, 8) + ts::pngChunk("IDAT", std::string(64, 'x')) + ts::pngChunk("IEND", ""),
       "cannot be decoded"},
  };
  for (const Case& c : cases) {
    // Every damaged file is written over the same name, replacing the one before.
    folder.write("bad.png", c.bytes);
    const platform::Message why = platform::loadPicture(folder.path() / "bad.png", s);
    EXPECT_NE(why.english.find(c.refusal), std::string::npos) << c.what << ": " << why.english;
    // The size is still 20, so a failed load left the surface untouched rather than half filled.
    EXPECT_EQ(s.width(), 20) << c.what << ": the surface stays as it was";
  }
  // A missing file reports the system's wording for a missing file, plus its own Japanese text.
  const platform::Message missing = platform::loadPicture(folder.path() / "nowhere.png", s);
  EXPECT_EQ(missing.english, "No such file or directory");
  EXPECT_NE(missing.japanese.find("ファイルがありません"), std::string::npos);
}

// sharedPicture hands out one decoded surface per file, compared here by pointer, and must notice
// when the file's bytes change.
TEST(Pictures, ADecodedPictureIsSharedUntilItsFileChanges) {
  ts::TempGameFolder folder;
  const std::filesystem::path file = folder.path() / "shared.png";
  ts::writePicture(file, 16, 8, platform::rgb(200, 0, 0));
  const platform::Picture first = platform::sharedPicture(file);
  ASSERT_TRUE(first.surface) << first.why.english;
  // The pointers are equal, so a second call on unchanged bytes decodes nothing new.
  EXPECT_EQ(platform::sharedPicture(file).surface, first.surface) << "the same bytes: the same picture";

  // Rewritten in place, same name and size: the new picture, at once.
  ts::writePicture(file, 16, 8, platform::rgb(0, 0, 200));
  // The rewrite keeps the name and the dimensions, so whatever tells the cache the file changed
  // cannot rest on those alone.
  const platform::Picture second = platform::sharedPicture(file);
  ASSERT_TRUE(second.surface);
  EXPECT_EQ(second.surface->at(3, 3), platform::rgb(0, 0, 200));
  // The first surface is still held and still red: a new decode replaces the cache's entry without
  // touching a picture already handed out.
  EXPECT_EQ(first.surface->at(3, 3), platform::rgb(200, 0, 0)) << "a picture in use is never changed";

  // A loaded picture reads the cache's pixels until it is drawn on; then they are its own.
  platform::Surface copy, moved;
  // loadPicture into a plain Surface gives the current blue picture.
  ASSERT_TRUE(platform::loadPicture(file, copy).empty());
  EXPECT_EQ(copy.at(3, 3), platform::rgb(0, 0, 200));
  // takePixels moves the pixels from copy into moved.
  moved.takePixels(copy);
  EXPECT_EQ(moved.at(3, 3), platform::rgb(0, 0, 200)) << "the shared pixels move with the image";
  moved.penColor = 0;
  // The box runs from (0,0) to (15,3) with both corners inclusive, covering rows 0 to 3 of the
  // 16-wide picture; (3,3) turns black and row 5 keeps its blue.
  platform::fillBox(moved, 0, 0, 15, 3);
  EXPECT_EQ(moved.at(3, 3), 0u);
  EXPECT_EQ(moved.at(3, 5), platform::rgb(0, 0, 200)) << "the rest of the picture came along";
  // The cache's picture is still blue, so drawing on the loaded surface never wrote into the
  // shared pixels.
  EXPECT_EQ(platform::sharedPicture(file).surface->at(3, 3), platform::rgb(0, 0, 200));
}

TEST(Pictures, PicturesDecodedAheadAreTheOnesShownAndFailuresWaitForTheirTurn) {
  ts::TempGameFolder folder;
  const std::filesystem::path red = folder.path() / "red.png", blue = folder.path() / "blue.png",
                              damaged = folder.path() / "damaged.png", missing = folder.path() / "missing.png";
  ts::writePicture(red, 30, 20, platform::rgb(200, 0, 0));
  ts::writePicture(blue, 30, 20, platform::rgb(0, 0, 200));
  folder.write("damaged.png", ts::pngWithEndlessChunk());
  // The damaged and missing files sit between the good ones, so a failure must not stop the
  // pictures after it from being decoded.
  platform::decodeAhead({damaged, red, missing, blue});
  // This list overlaps the first one entirely.
  platform::decodeAhead({red, blue});  // asked twice: decoded once

  // (29,19) is the bottom-right corner of the 30 × 20 pictures, the last pixel a decoder writes.
  for (const auto& [file, colour] : {std::pair{red, platform::rgb(200, 0, 0)}, {blue, platform::rgb(0, 0, 200)}}) {
    const platform::Picture shown = platform::sharedPicture(file);
    ASSERT_TRUE(shown.surface) << file;
    EXPECT_EQ(shown.surface->at(29, 19), colour) << file;
    // A repeated call gives the same surface whether the picture came from decodeAhead or from
    // this call.
    EXPECT_EQ(platform::sharedPicture(file).surface, shown.surface) << file << ": one picture, however it was decoded";
  }
  // Failures are reported only when their picture is asked for, each with its own reason.
  EXPECT_NE(platform::sharedPicture(damaged).why.english.find("more than the file holds"), std::string::npos);
  EXPECT_EQ(platform::sharedPicture(missing).why.english, "No such file or directory");
}

// A PNG of `format` (libpng's simplified formats) with a pattern that makes the writer use
// every filter; a colour-mapped format gets a palette of 200 colours.
std::string encodedPattern(png_uint_32 format, int width, int height) {
  // libpng's simplified API needs the png_image zeroed and its version set before use.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = format;
  // Samples of 8 or 16 bits, as the format says; colour-mapped pixels are one index each.
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  // 200 palette entries of three bytes each; i * 37 + 11, cut to a byte, gives neighbouring
  // entries different values.
  std::vector<unsigned char> colours(200 * 3);
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<unsigned char>(i * 37 + 11);
  // The row stride is left at 0 (packed rows), so each row is the buffer divided by the height:
  // RGB at 67 wide gives 201 bytes, 16-bit RGB 402.
  const std::size_t rowBytes = pixels.size() / std::size_t(height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::size_t x = i % rowBytes, y = i / rowBytes;
    // Colour-mapped pixels are taken mod 200 so every index names a palette entry; the other
    // formats mix x and y and add an extra term only on columns where x % 3 is 1.
    pixels[i] = format & PNG_FORMAT_FLAG_COLORMAP
                    ? static_cast<unsigned char>((x / 3 + y * 7 + (x * y) % 5) % 200)
                    : static_cast<unsigned char>(x * 3 + y * 5 + ((x ^ y) & 15) * (x % 3 == 1));
  }
  // colormap_entries tells libpng how many palette entries map holds.
  if (format & PNG_FORMAT_FLAG_COLORMAP) image.colormap_entries = 200;
  png_alloc_size_t size = 0;
  const void* map = format & PNG_FORMAT_FLAG_COLORMAP ? colours.data() : nullptr;
  // The first call only measures the encoded size; a failure throws libpng's own message.
  if (!png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, map)) throw std::runtime_error(image.message);
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, map))
    throw std::runtime_error(image.message);
  // size now holds the bytes actually written, which may be fewer than measured.
  out.resize(size);
  return out;
}

// Reads four bytes at `at` as a big-endian number, the order PNG uses for chunk lengths.
std::uint32_t readBe32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// A chunk with its checksum.
std::string chunk(const std::string& type, const std::string& body) {
  // ts::pngChunk lays out length, type, body and a 4-byte checksum; the CRC-32 is computed over
  // type and body (from offset 4, 4 + body bytes) and written big-endian into the last four bytes.
  std::string c = ts::pngChunk(type, body);
  const std::uint32_t crc = libdeflate_crc32(0, c.data() + 4, 4 + body.size());
  for (int i = 0; i < 4; ++i) c[c.size() - 4 + std::size_t(i)] = static_cast<char>(crc >> (24 - 8 * i));
  return c;
}

// The same PNG with its picture data cut into chunks of at most `piece` bytes.
std::string withDataInPieces(const std::string& png, std::size_t piece) {
  // The output starts with the 8-byte signature; data collects every picture-data body in order.
  std::string out = png.substr(0, 8), data;
  // Each chunk has 12 bytes of framing (length, type, checksum) around its body, so the walk stops
  // once fewer than 12 bytes remain.
  for (std::size_t pos = 8; pos + 12 <= png.size();) {
    const std::uint32_t length = readBe32(png, pos);
    const std::string type = png.substr(pos + 4, 4);
    // Picture-data chunks are only collected here and leave the output for now.
    if (type == "IDAT") {
      data += png.substr(pos + 8, length);
    } else {
      // Just before the closing chunk the gathered data goes out again in pieces with fresh
      // checksums: 230 bytes at piece 50 become chunks of 50, 50, 50, 50 and 30.
      if (type == "IEND")
        for (std::size_t at = 0; at < data.size(); at += piece) out += chunk("IDAT", data.substr(at, piece));
      // Every other chunk is copied whole, its own checksum included.
      out += png.substr(pos, 12 + length);
    }
    pos += 12 + length;
  }
  return out;
}

// One helper runs either the quick decoder (decodePng) or libpng alone, putting the reason in why
// and returning the surface.
platform::Surface decoded(const std::string& bytes, std::string& why, bool libpngAlone) {
  platform::Surface s;
  why = libpngAlone ? platform::decodePngWithLibpng(bytes, s) : platform::decodePng(bytes, s);
  return s;
}

// Both decoders must give the same reason and size, and every row must match byte for byte,
// compared through row() one row at a time.
void expectSamePixels(const std::string& what, const std::string& bytes) {
  std::string quickWhy, libpngWhy;
  const platform::Surface quick = decoded(bytes, quickWhy, false), reference = decoded(bytes, libpngWhy, true);
  // ASSERT stops at the first difference so one broken row does not flood the output.
  ASSERT_EQ(quickWhy, libpngWhy) << what;
  ASSERT_EQ(quick.width(), reference.width()) << what;
  ASSERT_EQ(quick.height(), reference.height()) << what;
  for (int y = 0; y < quick.height(); ++y)
    ASSERT_EQ(0, std::memcmp(quick.row(y), reference.row(y), std::size_t(quick.width()) * sizeof(platform::Pixel)))
        << what << ": row " << y;
}

// Each pixel kind is encoded at 67 × 23, an odd width, and decoded both whole and with its data
// split into 50-byte chunks, so the decoders must join picture data across chunk boundaries.
TEST(PngDecoder, TheQuickPathDecodesEveryKindAsLibpngDoes) {
  struct Kind {
    const char* what;
    png_uint_32 format;
  } kinds[] = {
      {"grey", PNG_FORMAT_GRAY},
      {"grey and alpha", PNG_FORMAT_GA},
      {"RGB", PNG_FORMAT_RGB},
      {"RGBA", PNG_FORMAT_RGBA},
      {"palette", PNG_FORMAT_RGB_COLORMAP},
      {"16-bit RGB (libpng's alone)", PNG_FORMAT_RGB | PNG_FORMAT_FLAG_LINEAR},
  };
  for (const Kind& k : kinds) {
    const std::string png = encodedPattern(k.format, 67, 23);
    expectSamePixels(k.what, png);
    expectSamePixels(std::string(k.what) + ", data in chunks of 50 bytes", withDataInPieces(png, 50));
  }
  // The game's own pictures, every one.
  int seen = 0;
  // GAME_DIR is walked recursively; only regular files ending in .qzj or .qzg, or named font, are
  // decoded.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_DIR)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() ||
        (entry.path().extension() != ".qzj" && entry.path().extension() != ".qzg" && name != "font"))
      continue;
    expectSamePixels(entry.path().string(), ts::readFile(entry.path()));
    ++seen;
  }
  // At least one file must have been found, so an empty or wrong folder cannot pass silently.
  EXPECT_GT(seen, 0) << "no pictures under " << GAME_DIR;
}

// On a damaged file libpng must report a fault and the quick path must report the very same text.
TEST(PngDecoder, ADamagedFileGetsLibpngsWord) {
  // Re-chunking at 100 bytes gives fresh checksums and keeps the first data chunk at most 100
  // bytes long.
  const std::string png = withDataInPieces(encodedPattern(PNG_FORMAT_RGB, 40, 30), 100);
  // data is the offset of the first data chunk's length field, four bytes before its type; length
  // is that chunk's body size.
  const std::size_t data = png.find("IDAT") - 4;
  const std::uint32_t length = readBe32(png, data);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a flipped bit in the picture data",
       [&] {
         std::string b = png;
         // One bit is flipped in the middle of the first chunk's body, and the checksum is left as
         // it was.
         b[data + 8 + length / 2] = static_cast<char>(b[data + 8 + length / 2] ^ 0x10);
         return b;
       }()},
      {"a data chunk's checksum wrong",
       [&] {
         std::string b = png;
         // data + 8 + length is the first byte of that chunk's checksum, so only the checksum
         // changes.
         b[data + 8 + length] = static_cast<char>(b[data + 8 + length] ^ 1);
         return b;
       }()},
      {"picture data cut short", png.substr(0, data) + chunk("IDAT", png.substr(data + 8, 30)) + chunk("IEND", "")},
  };
  for (const Case& c : cases) {
    std::string quickWhy, libpngWhy;
    decoded(c.bytes, quickWhy, false);
    decoded(c.bytes, libpngWhy, true);
    // libpng must find fault with each case, so an empty reason from both decoders cannot count as
    // agreement.
    EXPECT_FALSE(libpngWhy.empty()) << c.what;
    EXPECT_EQ(quickWhy, libpngWhy) << c.what;
  }
}

TEST(ErrorBox, TextIsWrappedToTheBoxWithThePathOnALineOfItsOwn) {
  const platform::Message m = platform::fileFailure({"The picture could not be loaded", "画像を読み込めませんでした。"},
                                                    "/home/player/game/charact/win.qzg",
                                                    {"not a PNG picture", "PNG形式の画像ではありません。"});
  // English joins lead, path and reason with ": " on one line; Japanese puts the path on a line of
  // its own between them.
  EXPECT_EQ(m.english, "The picture could not be loaded: /home/player/game/charact/win.qzg: not a PNG picture");
  EXPECT_EQ(m.japanese,
            "画像を読み込めませんでした。\n/home/player/game/charact/win.qzg\nPNG形式の画像ではありません。");

  struct Case {
    std::string text;
    int columns;
    std::string wrapped;
  } cases[] = {
      {"short line\nsecond", 20, "short line\nsecond"},
      {"words are broken at spaces only", 12, "words are\nbroken at\nspaces only"},
      {"/usr/share/games/dicepalace/charact/win.qzg", 20, "/usr/share/games/\ndicepalace/charact/\nwin.qzg"},
      {"あいうえおかきくけこ", 8, "あいうえ\nおかきく\nけこ"},
      {"画像abc", 5, "画像\nabc"},
      {"abcdefghij", 4, "abcd\nefgh\nij"},
      {"", 10, ""},
  };
  // Japanese characters take two columns each, so 8 columns hold four; "abc" does not fit after 画像
  // (4 + 3 = 7 > 5) and moves whole to the next line; the path breaks after slashes
  // ("/usr/share/games/" is 17 columns, and the next part would pass 20); "abcdefghij" has no
  // break point and is cut every 4.
  for (const Case& c : cases) EXPECT_EQ(platform::wrapForBox(c.text, c.columns), c.wrapped) << c.text;
}

}  // namespace
