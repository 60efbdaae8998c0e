// Screenshots: the PNG writer read back by both decoders, the desktop's pictures folder, and
// the saved file's place, name and failures.
#include "platform/pictures/screenshot.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/user_folders.h"
#include "platform/pictures/picture_check.h"
#include "platform/pictures/png_decoder.h"
#include "platform/pictures/png_encoder.h"
#include "support/file_size_limit.h"
#include "support/test_game.h"

namespace {

namespace fs = std::filesystem;
using platform::Pixel;
using platform::Surface;

// Every sample over its whole range, neighbours far apart (so the Sub filter's differences
// wrap round), and a flat band where they are all zero.
Surface noise(int w, int h, std::uint32_t seed = 1) {
  // Row 1, when the picture has one, is a single colour throughout, so every Sub difference along
  // it is zero; the 1 x 1 case has no such row.
  Surface s("shot", w, h);
  std::uint32_t x = seed;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      // A 32-bit linear congruential step that wraps mod 2^32; the colour then takes bits 8 to 31,
      // because the low bits of such a step repeat with short periods.
      x = x * 1664525u + 1013904223u;
      s.row(row)[col] = row == 1 ? platform::rgb(200, 10, 255) : (x >> 8) & 0xFFFFFF;
    }
  return s;
}

// Where `decoded` differs from `source` scaled up by `scale`; empty when it does not.
std::string scaledMismatch(const Surface& decoded, const Surface& source, int scale) {
  // Sizes are compared first, because the pixel loop below indexes `source` by x / scale and y /
  // scale and relies on the decoded picture being exactly scale times larger.
  if (decoded.width() != source.width() * scale || decoded.height() != source.height() * scale)
    return "size " + std::to_string(decoded.width()) + " x " + std::to_string(decoded.height());
  for (int y = 0; y < decoded.height(); ++y)
    for (int x = 0; x < decoded.width(); ++x)
      if (decoded.at(x, y) != source.at(x / scale, y / scale))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  // An empty string means a full match, which is why the tests compare the result with "".
  return {};
}

std::uint32_t be32(const std::string& s, std::size_t at) {
  // Each byte goes through uint8_t before widening, so a char of 0x80 or more is not sign-extended
  // into the higher bits; the caller must ensure that at + 3 is inside `s`.
  return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
         std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint32_t(std::uint8_t(s[at + 3]));
}

// One parsed chunk: `type` is its four letters, `data` its payload without length or CRC, and
// `crcRight` records whether the stored CRC matched.
struct Chunk {
  std::string type;
  std::string data;
  bool crcRight = false;
};

// The chunks after the signature; stops at the first that runs past the end.
std::vector<Chunk> chunksOf(const std::string& png) {
  std::vector<Chunk> chunks;
  // Parsing starts after the 8-byte signature; 12 is the chunk's fixed part (4 length, 4 type, 4
  // CRC), so fewer bytes than that left cannot hold another chunk.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = be32(png, at);
    // A chunk that runs past the end stops the walk, so its bytes go uncounted and the size total
    // in the chunk test no longer matches the file.
    if (at + 12 + length > png.size()) break;
    Chunk c{png.substr(at + 4, 4), png.substr(at + 8, length)};
    // The CRC covers the type and the data but not the length field, which is why the covered span
    // begins at at + 4.
    const std::string covered = png.substr(at + 4, 4 + length);
    c.crcRight =
        crc32(0, reinterpret_cast<const Bytef*>(covered.data()), uInt(covered.size())) == be32(png, at + 8 + length);
    chunks.push_back(std::move(c));
    at += 12 + length;
  }
  return chunks;
}

TEST(PngEncoder, PicturesComeBackPixelForPixelThroughBothDecoders) {
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{1, 1}, Case{2, 3}, Case{17, 5}, Case{731, 544}}) {
    // The seed depends on the size, so each case gets its own noise.
    const Surface source = noise(c.w, c.h, std::uint32_t(c.w * 31 + c.h));
    for (int scale = 1; scale <= 4; ++scale) {
      SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " at " + std::to_string(scale));
      const std::string png = platform::encodePng(source, scale);
      // checkPicture's result is expected empty; its `english` text is printed only when the check
      // fails.
      ASSERT_TRUE(platform::checkPicture(png).empty()) << platform::checkPicture(png).english;
      Surface quick, reference;
      ASSERT_EQ(platform::decodePng(png, quick), "");
      // libpng checks every CRC and zlib's own checksum on the way.
      ASSERT_EQ(platform::decodePngWithLibpng(png, reference), "");
      EXPECT_EQ(scaledMismatch(quick, source, scale), "");
      EXPECT_EQ(scaledMismatch(reference, source, scale), "");
    }
  }
}

TEST(PngEncoder, TheFileIsRgbWithoutAlphaAndEveryChunkCarriesItsCrc) {
  // Noise at 731 x 544 x 4 deflates to more than one data chunk.
  const std::string png = platform::encodePng(noise(731, 544), 4);
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const std::vector<Chunk> chunks = chunksOf(png);
  // At least four chunks: IHDR, two or more data chunks, and IEND.
  ASSERT_GE(chunks.size(), 4u);
  EXPECT_EQ(chunks.front().type, "IHDR");
  EXPECT_EQ(chunks.front().data, std::string("\x00\x00\x0b\x6c\x00\x00\x08\x80\x08\x02\x00\x00\x00", 13));
  EXPECT_EQ(chunks.back().type, "IEND");
  EXPECT_EQ(chunks.back().data, "");
  // The count starts at 8 for the signature and adds 12 plus the payload for each chunk, so it
  // equals the file size only when chunksOf consumed every byte.
  std::size_t chunkBytes = 8;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(chunks[i].crcRight);
    // Every chunk between the first and the last must be IDAT, so no other chunk may appear
    // between them.
    if (i > 0 && i + 1 < chunks.size()) {
      EXPECT_EQ(chunks[i].type, "IDAT");
    }
    chunkBytes += 12 + chunks[i].data.size();
  }
  EXPECT_EQ(chunkBytes, png.size()) << "bytes after IEND, or a chunk running past the end";
}

TEST(PngEncoder, ScaleIsClampedAndAnEmptyPictureGivesNoFile) {
  struct Case {
    int scale, side;
  };
  const Surface source = noise(2, 1);
  // `side` is the scale actually expected: 0 and -5 give 1, 8 stays 8, and 9 and 1000 are both
  // held at 8.
  for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{8, 8}, Case{9, 8}, Case{1000, 8}}) {
    SCOPED_TRACE(c.scale);
    Surface decoded;
    ASSERT_EQ(platform::decodePngWithLibpng(platform::encodePng(source, c.scale), decoded), "");
    EXPECT_EQ(scaledMismatch(decoded, source, c.side), "");
  }
  // A default Surface, with nothing to encode, gives an empty string.
  EXPECT_EQ(platform::encodePng(Surface(), 2), "");
}

// ---- the pictures folder ----

platform::Environment envOf(std::map<std::string, std::string> vars) {
  // The map is moved into the lambda, so the Environment owns its variables; a name missing from
  // the map reads as unset, while a present empty value is still returned.
  return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(UserPicturesFolder, VariableThenTheDesktopsAnswerThenHome) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::string answer;  // what xdg-user-dir says
    fs::path expected;
  };
  const std::map<std::string, std::string> home = {{"HOME", "/home/ann"}};
  const std::vector<Case> cases = {
      {"the variable first",
       {{"HOME", "/home/ann"}, {"XDG_PICTURES_DIR", "/srv/pics"}},
       "/home/ann/Bilder",
       "/srv/pics"},
      {"a relative variable is ignored",
       {{"HOME", "/home/ann"}, {"XDG_PICTURES_DIR", "pics"}},
       "/home/ann/Bilder",
       "/home/ann/Bilder"},
      {"an empty variable is ignored",
       {{"HOME", "/home/ann"}, {"XDG_PICTURES_DIR", ""}},
       "/home/ann/Bilder",
       "/home/ann/Bilder"},
      {"the desktop's folder", home, "/home/ann/Bilder", "/home/ann/Bilder"},
      {"no folder set: home", home, "/home/ann", "/home/ann/Pictures"},
      {"no folder set: home/", home, "/home/ann/", "/home/ann/Pictures"},
      {"no folder set: home/.", home, "/home/ann/.", "/home/ann/Pictures"},
      {"a relative answer", home, "Bilder", "/home/ann/Pictures"},
      {"no answer", home, "", "/home/ann/Pictures"},
      {"two lines", home, "/home/ann/Bilder\n/tmp", "/home/ann/Pictures"},
      {"no home, an answer", {}, "/srv/pics", "/srv/pics"},
      {"no home, no answer", {}, "", ""},
      {"a relative home is none", {{"HOME", "ann"}}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> asked;
    // Records each kind the lookup is asked for; some cases never call it, and then the check
    // below has nothing to test.
    const platform::DesktopFolderLookup lookup = [&](const char* kind) {
      asked.emplace_back(kind);
      return c.answer;
    };
    EXPECT_EQ(platform::userPicturesFolder(envOf(c.env), lookup), c.expected);
    for (const std::string& kind : asked) EXPECT_EQ(kind, "PICTURES");
  }
}

// A scratch folder removed with everything in it.
struct ScratchFolder {
  ScratchFolder() {
    // mkdtemp replaces the XXXXXX in place, which is why the string's own buffer is passed and
    // then read back.
    std::string pattern = (fs::temp_directory_path() / "dicepalace-shot-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    // Owner rights are added back to everything before the removal, so folders made read-only by a
    // test can still be emptied; error codes keep the destructor from throwing.
    for (const auto& e : fs::recursive_directory_iterator(path, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  fs::path path;
};

TEST(DesktopFolderProgram, TakesOneQuickAnswerAndNeverWaitsLongForAHungOrChattyProgram) {
  struct Case {
    const char* what;
    const char* script;  // the body of a shell script standing in for xdg-user-dir
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"an answer, asked by name", "echo \"/srv/$1\"", "/srv/PICTURES"},
      {"no line end", "printf /srv/pics", "/srv/pics"},
      {"a failure", "echo /srv/pics; exit 1", ""},
      {"hangs before answering", "sleep 30; echo /srv/pics", ""},
      {"hangs after answering", "echo /srv/pics; exec >&-; sleep 30", ""},
      {"a child keeps the answer open", "sleep 30 & echo /srv/pics", ""},
      {"talks on and on", "while :; do echo /srv/pics; done", ""},
      {"reads its input", "read line; echo \"/srv/$line\"", "/srv/"},
  };
  ScratchFolder scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path program = scratch.path / "xdg-user-dir";
    // The temporary stream is closed at the end of this statement, so the script is complete
    // before it is made executable and run.
    std::ofstream(program) << "#!/bin/sh\n" << c.script << "\n";
    fs::permissions(program, fs::perms::owner_all);
    const auto start = std::chrono::steady_clock::now();
    // Each run is given 300 ms; a hung, chatty or failing script must yield "", and a script that
    // reads its input sees no line, which gives "/srv/".
    EXPECT_EQ(platform::desktopFolderProgram(program, std::chrono::milliseconds(300))("PICTURES"), c.expected);
    // Five seconds is far below the scripts' 30-second sleeps, so the check fails if the call
    // waited on a hung script.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
  // With no program at the path, the answer is empty.
  EXPECT_EQ(platform::desktopFolderProgram((scratch.path / "missing").string())("PICTURES"), "");
}

// ---- saving ----

// Local time is Japan's (UTC+9, no summer time) while a test runs, and files are made under
// the usual umask.
class Screenshot : public testing::Test {
 protected:
  void SetUp() override {
    // An unset TZ leaves oldTz_ empty, so TearDown unsets it again instead of setting a value.
    if (const char* tz = ::getenv("TZ")) oldTz_ = tz;
    ::setenv("TZ", "JST-9", 1);
    ::tzset();
    // umask returns the previous mask, which TearDown restores.
    oldMask_ = ::umask(022);
  }
  void TearDown() override {
    if (oldTz_)
      ::setenv("TZ", oldTz_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
    ::umask(oldMask_);
  }

  // 2024-03-05 20:15:09 UTC: the next day already in Japan.
  static constexpr std::int64_t kNow = 1709669709;
  // The fixture is created anew for each test, so every test gets a fresh, empty scratch folder.
  ScratchFolder scratch;

  // Names come back sorted so that two snapshots compare equal whatever the directory order; a
  // missing folder gives an empty list through the error code.
  std::vector<std::string> namesIn(const fs::path& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::optional<std::string> oldTz_;
  mode_t oldMask_ = 022;
};

TEST_F(Screenshot, GoesIntoItsOwnFolderNamedByTheLocalTimeAtItsScale) {
  const Surface game = noise(731, 544);
  const fs::path pictures = scratch.path / "Pictures";  // made too when missing
  struct Case {
    int scale;
    std::int64_t now;
    const char* name;
  };
  // kNow is 20:15:09 UTC, which is 05:15:09 the next day in Japan; 20 hours earlier is 00:15:09
  // UTC, which is 09:15:09 in Japan on the earlier day.
  for (const Case c : {Case{1, kNow, "dicepalace-2024-03-06-051509.png"},
                       Case{3, kNow - 20 * 3600, "dicepalace-2024-03-05-091509.png"}}) {
    SCOPED_TRACE(c.name);
    const int scale = c.scale;
    const platform::ScreenshotResult saved = platform::saveScreenshot(game, scale, pictures, c.now);
    ASSERT_EQ(saved.error, "");
    EXPECT_EQ(saved.file, pictures / "dicepalace" / c.name);
    Surface back;
    ASSERT_EQ(platform::decodePng(testing_support::readFile(saved.file), back), "");
    EXPECT_EQ(back.width(), 731 * scale);
    EXPECT_EQ(back.height(), 544 * scale);
    EXPECT_EQ(scaledMismatch(back, game, scale), "");
  }
  struct stat st {};
  ASSERT_EQ(::stat((pictures / "dicepalace").c_str(), &st), 0);
  // Under umask 022, a folder made with 0777 gets 0755.
  EXPECT_EQ(st.st_mode & 07777, 0755u);
}

TEST_F(Screenshot, ANameTakenInTheSameSecondIsNeverWrittenOver) {
  const fs::path folder = scratch.path / "dicepalace";
  fs::create_directories(folder);
  // A link planted under the third name, to where nothing is: not followed, passed over.
  fs::create_symlink(scratch.path / "planted", folder / "dicepalace-2024-03-06-051509-3.png");
  std::vector<Surface> shots = {noise(731, 544, 1), noise(731, 544, 2), noise(731, 544, 3)};
  std::vector<fs::path> files;
  for (const Surface& shot : shots) {
    const platform::ScreenshotResult saved = platform::saveScreenshot(shot, 1, scratch.path, kNow);
    ASSERT_EQ(saved.error, "");
    files.push_back(saved.file.filename());
  }
  // The first shot takes the plain name and the second -2; -3 is held by the link, so the third
  // shot moves on to -4.
  EXPECT_EQ(files, (std::vector<fs::path>{"dicepalace-2024-03-06-051509.png", "dicepalace-2024-03-06-051509-2.png",
                                          "dicepalace-2024-03-06-051509-4.png"}));
  EXPECT_FALSE(fs::exists(scratch.path / "planted"));
  for (std::size_t i = 0; i < shots.size(); ++i) {
    Surface back;
    ASSERT_EQ(platform::decodePng(testing_support::readFile(folder / files[i]), back), "");
    EXPECT_EQ(scaledMismatch(back, shots[i], 1), "") << files[i];
  }
}

TEST_F(Screenshot, AFolderThatCannotBeWrittenIsNamedAndNothingIsLeftBehind) {
  struct Case {
    const char* what;
    fs::path pictures;      // the pictures folder handed over
    fs::path file;          // a file in the way, made first
    fs::path named;         // what the error must name
    bool readOnly = false;  // the dicepalace folder is made read-only (root writes there all the same)
  };
  // A short alias for the scratch path in the case table.
  const fs::path& s = scratch.path;
  const std::vector<Case> cases = {
      {"the pictures folder is a file", s / "a" / "Pictures", s / "a" / "Pictures", s / "a" / "Pictures"},
      {"its folder is a file", s / "b", s / "b" / "dicepalace", s / "b" / "dicepalace"},
      {"above it is a file", s / "c" / "x" / "Pictures", s / "c" / "x", s / "c" / "x"},
      {"its folder is read-only", s / "d", {}, s / "d" / "dicepalace" / "dicepalace-2024-03-06-051509.png", true},
  };
  const Surface game = noise(731, 544);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.file.empty()) {
      fs::create_directories(c.file.parent_path());
      std::ofstream(c.file) << "in the way";
    }
    if (c.readOnly) {
      // Skips only this case for root; the cases before it have already run.
      if (::geteuid() == 0) continue;  // permission bits do not stop root
      fs::create_directories(c.pictures / "dicepalace");
      fs::permissions(c.pictures / "dicepalace", fs::perms(0555));
    }
    // The parent's listing is taken before saving, so a failed save must leave it unchanged.
    const auto before = namesIn(c.pictures.parent_path());
    const platform::ScreenshotResult saved = platform::saveScreenshot(game, 2, c.pictures, kNow);
    EXPECT_EQ(saved.file, fs::path());
    // rfind with start 0 is a starts-with test: the error must begin with the named path and ": ".
    EXPECT_EQ(saved.error.rfind(c.named.string() + ": ", 0), 0u) << saved.error;
    EXPECT_EQ(namesIn(c.pictures.parent_path()), before);
    if (c.readOnly) {
      // The read-only folder must stay empty.
      EXPECT_EQ(namesIn(c.pictures / "dicepalace"), std::vector<std::string>{});
    }
  }
  // An empty pictures path must also give no file and some error.
  const platform::ScreenshotResult nowhere = platform::saveScreenshot(game, 2, {}, kNow);
  EXPECT_EQ(nowhere.file, fs::path());
  EXPECT_NE(nowhere.error, "");
}

TEST_F(Screenshot, AWriteThatFailsPartWayRemovesTheFileAndSaysWhy) {
  platform::ScreenshotResult saved;
  {
    // The size limit lives only inside these braces, so the checks below run without it; the
    // failure is expected to read as strerror(EFBIG).
    testing_support::FileSizeLimit full(4096);
    saved = platform::saveScreenshot(noise(731, 544), 1, scratch.path, kNow);
  }
  EXPECT_EQ(saved.file, fs::path());
  EXPECT_EQ(saved.error,
            (scratch.path / "dicepalace" / "dicepalace-2024-03-06-051509.png").string() + ": " + std::strerror(EFBIG));
  // The dicepalace folder is left in place, but the partly written file must be gone.
  EXPECT_EQ(namesIn(scratch.path / "dicepalace"), std::vector<std::string>{});
}

}  // namespace
