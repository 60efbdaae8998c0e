// The setting files against literal bytes, and what start-up makes of them.
#include "frame/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "frame/frame.h"
#include "support/file_size_limit.h"
#include "support/test_game.h"

using testing_support::TestGameOptions;

namespace {
// A game that has not started: the setting files alone, without the baked data.
struct TestGame : testing_support::TestGame {
  // Both options off: no setting files are put in the folder and start-up never runs, so each test
  // writes or reads the files itself.
  TestGame() : testing_support::TestGame(TestGameOptions{.withSettings = false, .start = false}) {}
};
}  // namespace

TEST(NumberCode, RoundTripsAndReadsOddLines) {
  struct Case {
    int n;
    std::string code;
  } cases[] = {{0, "  "}, {1, " !"}, {2, " \""}, {96, " \x80"}, {97, "! "}, {9408, "\x80\x80"}};
  for (const Case& c : cases) {
    EXPECT_EQ(数値TOデータ(c.n), c.code) << c.n;
    EXPECT_EQ(データTO数値(c.code), c.n) << c.n;
  }
  EXPECT_EQ(データTO数値(""), 0) << "an empty line reads as 0";
  EXPECT_EQ(データTO数値("\""), 2 * 97 + 2) << "one character is both first and last";
  EXPECT_EQ(データTO数値(" \"xyz\""), 2) << "only the first and the last character count";
}

TEST(SpeedFile, IsWrittenByteForByteAndReplacedWhole) {
  TestGame t;
  auto& g = t.g();
  g.settings.speedClass = kSpeedFast;
  g.settings.challengeSeen = kChallengeSeen;
  g.settings.gameCleared = kGameNotCleared;
  設定ファイル書き込み(g);
  // Three lines of two characters, each ended by CRLF: speed class 2, then 1 for the challenge
  // flag, then 0 for the cleared flag.
  EXPECT_EQ(t.folder.read("Speed"), std::string(" \"\r\n !\r\n  \r\n"));
  // No "Speed.new" side file may be left in the folder after a write that succeeded.
  EXPECT_FALSE(t.folder.exists("Speed.new"));

  // When the new file cannot be written (the disk fills part way) the old one, and the
  // progress in it, stays.
  g.settings.gameCleared = kGameCleared;
  {
    // Writes in this scope are capped at 4 bytes, short of the 12 the file needs, so the write
    // fails part way; the cap ends with the block.
    testing_support::FileSizeLimit limit(4);
    EXPECT_THROW(設定ファイル書き込み(g), platform::FatalError);
  }
  // The fatal message names the file that could not be written.
  EXPECT_NE(t.host.lastFatal.find("Speed"), std::string::npos);
  EXPECT_EQ(t.folder.read("Speed"), std::string(" \"\r\n !\r\n  \r\n"));

  // A folder in its place.
  std::filesystem::remove(t.folder.path() / "Speed");
  // A directory under the file's name makes the write fail with a fatal error whose Japanese box
  // text ends with the system's reason in parentheses.
  std::filesystem::create_directory(t.folder.path() / "Speed");
  EXPECT_THROW(設定ファイル書き込み(g), platform::FatalError);
  EXPECT_EQ(t.host.lastFatalJapanese, "設定ファイルを書き込めませんでした。\n" + (t.folder.path() / "Speed").string() +
                                          "\n同じ名前のフォルダーがあります。（Is a directory）")
      << "the box: the path on a line of its own, the reason in Japanese";
}

TEST(FontFile, IsWrittenInTheJapaneseCodePage) {
  TestGame t;
  auto& g = t.g();
  g.settings.fontChoice = kFontMincho;
  g.settings.fontOffsetX = -3;
  g.settings.fontOffsetY = 10;
  フォント設定書き込み(g);
  const std::string bytes = t.folder.read("fontcfg.txt");
  // Line 2: half-width dot after the digits (A5), katakana middle dot in the names (81 45),
  // ideographic space before "1" (81 40), full-width and ASCII parentheses.
  const std::string line2 =
      "\x83\x74\x83\x48\x83\x93\x83\x67\x8e\xed\x97\xde \x30\xa5\x83\x7e\x83\x8b\x83\x65\x81\x45\x82\x6a"
      "\x83\x74\x83\x48\x83\x93\x83\x67\x81\x40\x31\xa5\x83\x56\x83\x58\x83\x65\x83\x80\x81\x69\x83\x53"
      "\x83\x56\x83\x62\x83\x4e\x81\x6a \x32\xa5\x83\x56\x83\x58\x83\x65\x83\x80(\x96\xbe\x92\xa9\x91\xcc)";
  const std::vector<std::string> lines = platform::splitLines(bytes);
  // Lines at index 2, 4 and 6 carry the values; the others are labels or blank.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[1], line2);
  EXPECT_EQ(lines[2], "2");
  EXPECT_EQ(lines[3],
            "\x83\x49\x83\x8a\x83\x57\x83\x69\x83\x8b\x83\x74\x83\x48\x83\x93\x83\x67\x82\x77\x83\x59"
            "\x83\x8c\x95\xe2\x90\xb3 -10\x81\x60\x31\x30");
  EXPECT_EQ(lines[4], "-3");
  EXPECT_EQ(lines[6], "10");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 10);
  // Writing the file also switches the face used for text to the chosen font.
  EXPECT_EQ(g.text.fontstFace, "ＭＳ Ｐ明朝");
}

// Fractions round down (2.7 to 2, 4.9 to 4, -4.5 to -5); shifts outside -10..10 and unreadable
// text become 0; a quoted "3,5" reads as 3; the font choice takes any whole number, 7 included.
TEST(FontFile, ReaderTakesWholeNumbersAndLimitsShifts) {
  struct Case {
    std::string line3, line5, line7;
    int choice, x, y;
  } cases[] = {
      {"1", "0", "0", 1, 0, 0},         {"2.7", "15", "-10", 2, 0, -10}, {" 0", "-11", "10", 0, 0, 10},
      {"abc", "4.9", "-4.5", 0, 4, -5}, {"7", "\"3,5\"", "x", 7, 3, 0},
  };
  for (const Case& c : cases) {
    TestGame t;
    t.folder.write("fontcfg.txt", "a\r\nb\r\n" + c.line3 + "\r\nc\r\n" + c.line5 + "\r\nd\r\n" + c.line7 + "\r\n");
    フォント設定読み込み(t.g());
    EXPECT_EQ(number(t.g().settings.fontChoice), c.choice) << c.line3;
    EXPECT_EQ(t.g().settings.fontOffsetX, c.x) << c.line5;
    EXPECT_EQ(t.g().settings.fontOffsetY, c.y) << c.line7;
    EXPECT_EQ(t.g().text.fontstFace, c.choice == 1 ? "ＭＳ Ｐゴシック" : "ＭＳ Ｐ明朝");
  }
  TestGame t;
  t.folder.write("fontcfg.txt", "a\r\nb\r\n1\r\nc\r\n2\r\nd\r\n");
  EXPECT_THROW(フォント設定読み込み(t.g()), SettingsReadError) << "six fields are too few";
}
