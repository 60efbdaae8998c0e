// Picture files: the checks before decoding, and loading real and damaged files.
#include "platform/pictures/pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/pictures/picture_check.h"
#include "support/damaged_files.h"
#include "support/pictures.h"
#include "support/test_game.h"

namespace {

namespace ts = testing_support;

TEST(PictureCheck, RefusesWhatIsNoPngOrClaimsMoreThanItHolds) {
  const std::string iend = ts::pngChunk("IEND", "");
  const std::string someData = ts::pngChunk("IDAT", std::string(64, 'x'));
  struct Case {
    const char* what;
    std::string bytes;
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
      EXPECT_FALSE(why.japanese.empty()) << c.what;
    }
  }
}

TEST(Pictures, LoadRealFilesAndEndDamagedOnesWithTheirReason) {
  ts::TempGameFolder folder;
  const std::filesystem::path good = folder.path() / "good.png";
  ts::writePicture(good, 20, 10, platform::rgb(10, 20, 30));
  platform::Surface s;
  ASSERT_TRUE(platform::loadPicture(good, s).empty());
  EXPECT_EQ(s.width(), 20);
  EXPECT_EQ(s.height(), 10);
  EXPECT_EQ(s.at(5, 5), platform::rgb(10, 20, 30));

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
    folder.write("bad.png", c.bytes);
    const platform::Message why = platform::loadPicture(folder.path() / "bad.png", s);
    EXPECT_NE(why.english.find(c.refusal), std::string::npos) << c.what << ": " << why.english;
    EXPECT_EQ(s.width(), 20) << c.what << ": the surface stays as it was";
  }
  const platform::Message missing = platform::loadPicture(folder.path() / "nowhere.png", s);
  EXPECT_EQ(missing.english, "No such file or directory");
  EXPECT_NE(missing.japanese.find("ファイルがありません"), std::string::npos);
}

TEST(Pictures, ADecodedPictureIsSharedUntilItsFileChanges) {
  ts::TempGameFolder folder;
  const std::filesystem::path file = folder.path() / "shared.png";
  ts::writePicture(file, 16, 8, platform::rgb(200, 0, 0));
  const platform::Picture first = platform::sharedPicture(file);
  ASSERT_TRUE(first.surface) << first.why.english;
  EXPECT_EQ(platform::sharedPicture(file).surface, first.surface) << "the same bytes: the same picture";

  // Rewritten in place, same name and size: the new picture, at once.
  ts::writePicture(file, 16, 8, platform::rgb(0, 0, 200));
  const platform::Picture second = platform::sharedPicture(file);
  ASSERT_TRUE(second.surface);
  EXPECT_EQ(second.surface->at(3, 3), platform::rgb(0, 0, 200));
  EXPECT_EQ(first.surface->at(3, 3), platform::rgb(200, 0, 0)) << "a picture in use is never changed";

  // A copy belongs to its surface alone.
  platform::Surface copy;
  ASSERT_TRUE(platform::loadPicture(file, copy).empty());
  copy.penColor = 0;
  platform::fillBox(copy, 0, 0, 15, 7);
  EXPECT_EQ(platform::sharedPicture(file).surface->at(3, 3), platform::rgb(0, 0, 200));
}

TEST(ErrorBox, TextIsWrappedToTheBoxWithThePathOnALineOfItsOwn) {
  const platform::Message m = platform::fileFailure({"The picture could not be loaded", "画像を読み込めませんでした。"},
                                                    "/home/player/game/charact/win.qzg",
                                                    {"not a PNG picture", "PNG形式の画像ではありません。"});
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
  for (const Case& c : cases) EXPECT_EQ(platform::wrapForBox(c.text, c.columns), c.wrapped) << c.text;
}

}  // namespace
