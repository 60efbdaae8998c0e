// Start-up: which way it goes for each state of the setting files, and what it refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "frame/frame.h"
#include "frame/glyph_table.h"
#include "frame/settings.h"
#include "platform/files/files.h"
#include "support/damaged_files.h"
#include "support/pictures.h"
#include "support/test_game.h"
#include "text/text.h"

namespace fs = std::filesystem;
using testing_support::fontFile;
using testing_support::speedFile;
using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// A game that has not started yet, with the setting files a case asks for.
struct Unstarted : TestGame {
  Unstarted(const std::optional<std::string>& speed, const std::optional<std::string>& font)
      : TestGame(TestGameOptions{.withSettings = false, .start = false}) {
    if (speed) folder.write("Speed", *speed);
    if (font) folder.write("fontcfg.txt", *font);
  }
  void start() { host.start(game); }
};

bool anyOverlayVisible(const platform::Window& w) {
  for (const platform::Surface* o : w.overlays())
    if (o->visible) return true;
  return false;
}

// Every pixel of the window's own layer is black.
bool layerBlack(const platform::Surface& layer) {
  return testing_support::countPixels(layer, 0, 0, layer.width() - 1, layer.height() - 1, 0) ==
         layer.width() * layer.height();
}

}  // namespace

TEST(Startup, UnusableSettingsOpenTheSetupScreenAndNoEventRuns) {
  struct Case {
    const char* what;
    std::optional<std::string> speed, font;
  } cases[] = {
      {"first run: no files", std::nullopt, std::nullopt},
      {"no speed file", std::nullopt, fontFile(0)},
      {"no font file", speedFile(2, 0, 0), std::nullopt},
      {"speed class 3", speedFile(3, 0, 0), fontFile(0)},
      {"speed class 97", speedFile(97, 0, 0), fontFile(0)},
      {"speed file of two lines", " \"\r\n  \r\n", fontFile(0)},
      {"font file of six lines", speedFile(1, 0, 0), "a\r\nb\r\n1\r\nc\r\n0\r\nd\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Unstarted t(c.speed, c.font);
    t.start();
    auto& g = t.g();
    EXPECT_EQ(g.gameMode, kModeSelecting);
    EXPECT_EQ(g.selectScreen, kScreenSetupSpeed);
    EXPECT_TRUE(g.s.msgbx.visible);
    EXPECT_TRUE(g.s.ConfigrationS.visible);
    EXPECT_EQ(g.settings.speedClass, kSpeedSlow) << "the setup starts on the first option";
    EXPECT_EQ(g.settings.fontChoice, kFontGothic) << "the setup's own texts use the system font";
    t.host.ticks(40);
    EXPECT_EQ(g.gameMode, kModeSelecting);
    EXPECT_EQ(g.script.eventNo, kEventNone);
    EXPECT_TRUE(layerBlack(t.host.window.layer)) << "no scene is drawn behind the setup";
    EXPECT_FALSE(t.folder.exists("Speed") && !c.speed) << "nothing is written before the answers";
  }
}

TEST(Startup, SetupKeepsTheProgressFlagsAndWritesBothFiles) {
  Unstarted t(speedFile(2, 1, 1), std::nullopt);
  t.start();
  auto& g = t.g();
  ASSERT_EQ(g.selectScreen, kScreenSetupSpeed);
  EXPECT_EQ(g.settings.challengeSeen, kChallengeSeen);
  EXPECT_EQ(g.settings.gameCleared, kGameCleared);

  t.key(platform::VK_DOWN);  // speed: the second option
  t.key(platform::VK_RETURN);
  EXPECT_EQ(g.selectScreen, kScreenSetupFont);
  EXPECT_EQ(g.settings.speedClass, kSpeedMiddle);
  EXPECT_FALSE(t.folder.exists("fontcfg.txt")) << "nothing is written before the second answer";
  // The Return that answers the font question stays held down through the first ticks of
  // the story: the setup consumed it, so the notice does not see it.
  t.host.press(platform::VK_RETURN);
  t.host.ticks(1);
  EXPECT_EQ(g.gameMode, kModeEvent);
  EXPECT_EQ(g.script.eventNo, kEventNotice);
  EXPECT_EQ(g.script.scriptStep, 1);
  EXPECT_EQ(g.keyState, kKeyNone);
  EXPECT_EQ(g.settings.fontChoice, kFontSheet);
  EXPECT_FALSE(g.s.msgbx.visible);
  EXPECT_FALSE(g.s.ConfigrationS.visible);
  EXPECT_EQ(t.host.timers.interval(platform::TimerId::total), 50);
  ASSERT_TRUE(t.tickUntil([&] { return g.script.scriptStep >= 4; }, 100)) << "the notice came up";
  t.host.ticks(10);
  EXPECT_EQ(g.script.eventNo, kEventNotice);
  EXPECT_LE(g.script.scriptStep, 5) << "the notice still waits: the held Return was not seen again";
  t.host.release(platform::VK_RETURN);

  // Class 1 with both flags kept: (1, 1, 1) in the two-character code.
  EXPECT_EQ(t.folder.read("Speed"), std::string(" !\r\n !\r\n !\r\n"));
  const std::string expectedFont = platform::utf8ToCp932(
      "「霧島兄妹（ダイスパレス編）」文字設定\r\n"
      "フォント種類 0･ミルテ・Ｋフォント　1･システム（ゴシック） 2･システム(明朝体)\r\n"
      "0\r\n"
      "オリジナルフォントＸズレ補正 -10～10\r\n"
      "0\r\n"
      "オリジナルフォントＹズレ補正 -10～10\r\n"
      "0\r\n"
      "\r\n"
      "\r\n");
  const std::string font = t.folder.read("fontcfg.txt");
  ASSERT_GT(font.size(), expectedFont.size());
  EXPECT_EQ(font.substr(0, expectedFont.size()), expectedFont);
  const std::string closing = font.substr(expectedFont.size());
  EXPECT_EQ(closing.substr(closing.size() - 2), "\r\n");
  EXPECT_EQ(closing.find('\n'), closing.size() - 1) << "one closing line";

  // What was written reads back to the same settings.
  TestGame again(TestGameOptions{.withSettings = false, .start = false});
  again.folder.write("Speed", t.folder.read("Speed"));
  again.folder.write("fontcfg.txt", font);
  again.host.start(again.game);
  EXPECT_EQ(again.g().gameMode, kModeEvent);
  EXPECT_EQ(again.g().settings.speedClass, kSpeedMiddle);
  EXPECT_EQ(again.g().settings.challengeSeen, kChallengeSeen);
  EXPECT_EQ(again.g().settings.gameCleared, kGameCleared);
  EXPECT_EQ(again.g().settings.fontChoice, kFontSheet);
}

TEST(Startup, SetupWithoutAnySpeedFileWritesZeroFlags) {
  Unstarted t(std::nullopt, std::nullopt);
  t.start();
  t.key(platform::VK_RETURN);
  t.key(platform::VK_DOWN);
  t.key(platform::VK_DOWN);
  t.key(platform::VK_RETURN);
  EXPECT_EQ(t.folder.read("Speed"), std::string("  \r\n  \r\n  \r\n"));
  EXPECT_EQ(platform::splitLines(t.folder.read("fontcfg.txt"))[2], "2");
  EXPECT_EQ(t.g().text.fontstFace, "ＭＳ Ｐ明朝");
}

// The "Speed" file may hold any number for a progress flag: anything but 0 counts as reached,
// and the number goes back into the file as it was read, through the setup screen and through
// a raise that finds the flag already reached.
TEST(Startup, ProgressNumbersOtherThanOneCountAsReachedAndGoBackAsRead) {
  struct Case {
    int challengeSeen, gameCleared;
  } cases[] = {{5, 300}, {0, 2}, {7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.challengeSeen) + ", " + std::to_string(c.gameCleared));
    Unstarted t(speedFile(9, c.challengeSeen, c.gameCleared), std::nullopt);  // no speed class
    t.start();
    auto& g = t.g();
    ASSERT_EQ(g.selectScreen, kScreenSetupSpeed);
    EXPECT_EQ(g.settings.challengeSeen != kChallengeNotSeen, c.challengeSeen != 0);
    EXPECT_EQ(g.settings.gameCleared != kGameNotCleared, c.gameCleared != 0);
    t.key(platform::VK_RETURN);
    t.key(platform::VK_RETURN);
    EXPECT_EQ(t.folder.read("Speed"), speedFile(0, c.challengeSeen, c.gameCleared));

    // Raising both: only a flag not yet reached changes, to 1.
    t.game.changeSetting(platform::Handlers::Setting::progress,
                         platform::Handlers::kProgressChallengeSeen | platform::Handlers::kProgressGameCleared);
    EXPECT_EQ(t.folder.read("Speed"),
              speedFile(0, c.challengeSeen != 0 ? c.challengeSeen : 1, c.gameCleared != 0 ? c.gameCleared : 1));
  }
}

TEST(Startup, UsableSettingsStartTheNotice) {
  Unstarted t(speedFile(1, 1, 0), fontFile(2, -3, 4));
  t.start();
  auto& g = t.g();
  EXPECT_EQ(g.gameMode, kModeEvent);
  EXPECT_EQ(g.script.eventNo, kEventNotice);
  EXPECT_EQ(g.script.scriptStep, 1);
  EXPECT_EQ(g.settings.speedClass, kSpeedMiddle);
  EXPECT_EQ(g.settings.challengeSeen, kChallengeSeen);
  EXPECT_EQ(g.settings.gameCleared, kGameNotCleared);
  EXPECT_EQ(g.settings.fontChoice, kFontMincho);
  EXPECT_EQ(g.settings.fontOffsetX, -3);
  EXPECT_EQ(g.settings.fontOffsetY, 4);
  EXPECT_FALSE(anyOverlayVisible(t.host.window));
  EXPECT_TRUE(layerBlack(t.host.window.layer));
  EXPECT_EQ(t.host.timers.interval(platform::TimerId::total), 50);
  EXPECT_FALSE(t.host.quitStatus.has_value());
  EXPECT_EQ(g.text.glyphRows * g.text.glyphColumns > 0, true);
  EXPECT_EQ(g.text.closingQuoteChar, "”");
  // Per-speed tables.
  EXPECT_EQ(g.settings.effectInterval, (std::array<int, 3>{1, 1, 10}));
  EXPECT_EQ(g.settings.effectStepFactor, (std::array<int, 3>{7, 7, 1}));
  EXPECT_EQ(g.settings.staffRollInterval, (std::array<int, 3>{16, 16, 16}));
}

TEST(Startup, ASecondCopyEndsWithoutReadingOrWriting) {
  // An empty folder: any read of a data file would fail the start-up loudly.
  testing_support::TempGameFolder empty;
  for (const auto& e : fs::directory_iterator(empty.path())) fs::remove_all(e.path());
  platform::HeadlessHost host(empty.path());
  host.otherCopyRunning = true;
  Game game(host);
  EXPECT_NO_THROW(host.start(game));
  EXPECT_EQ(host.quitStatus, 0);
  EXPECT_EQ(game.state.gameMode, kModeIdle);
  EXPECT_FALSE(anyOverlayVisible(host.window));
  EXPECT_TRUE(fs::is_empty(empty.path())) << "nothing written";
  host.ticks(5);
  EXPECT_EQ(game.state.gameMode, kModeIdle) << "the host stops: no tick runs the game";
}

namespace {

// How start-up ended: the fatal error's message in both languages (empty when it started),
// and the game folder it ran in (gone by now).
struct StartupEnd {
  std::string english, japanese;
  fs::path folder;
};

// The start-up data copied (not linked) into a fresh folder, spoilt by `spoil`, then started.
StartupEnd startSpoilt(const std::function<void(const fs::path&)>& spoil) {
  testing_support::TempGameFolder folder;
  for (const char* dir : {"font", "charact"}) {
    fs::remove(folder.path() / dir);
    fs::copy(fs::path(GAME_DIR) / dir, folder.path() / dir, fs::copy_options::recursive);
  }
  spoil(folder.path());
  platform::HeadlessHost host(folder.path());
  Game game(host);
  try {
    host.start(game);
  } catch (const platform::FatalError& e) {
    EXPECT_EQ(host.lastFatal, e.what());
    return {e.what(), host.lastFatalJapanese, folder.path()};
  }
  return {"", "", folder.path()};
}

// The message of the fatal error start-up ends with, or "" when it starts.
std::string fatalOf(const std::function<void(const fs::path&)>& spoil) { return startSpoilt(spoil).english; }

void writeFile(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

}  // namespace

// A setting file that is not a plain file, or far longer than the game ever writes one, is
// damaged: the setup screen opens at once (no waiting on a pipe, no endless read).
TEST(Startup, SettingFilesThatAreNotPlainOrTooLongOpenTheSetupScreen) {
  struct Case {
    const char* what;
    const char* file;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"a usable speed file padded past its bound", "Speed",
       [](const fs::path& f) { writeFile(f, speedFile(2, 0, 0) + std::string(kSettingFileLimit, '\n')); }},
      {"a link to an endless device", "Speed", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"a named pipe", "Speed", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }},
      {"a folder", "fontcfg.txt", [](const fs::path& f) { fs::create_directory(f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Unstarted t(speedFile(2, 0, 0), fontFile(0));
    fs::remove(t.folder.path() / c.file);
    c.make(t.folder.path() / c.file);
    t.start();
    EXPECT_EQ(t.g().gameMode, kModeSelecting);
    EXPECT_EQ(t.g().selectScreen, kScreenSetupSpeed);
  }
}

TEST(Startup, MissingOrDamagedDataEndsTheGameNamingTheFile) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
    const char* named;
  } cases[] = {
      {"no glyph sheet", [](const fs::path& p) { fs::remove(p / "font" / "font"); }, "font\\font."},
      {"glyph sheet not a picture", [](const fs::path& p) { writeFile(p / "font" / "font", "not a picture"); },
       "font\\font."},
      {"no box sheet", [](const fs::path& p) { fs::remove(p / "charact" / "treasure_c.qzg"); },
       "charact\\treasure_c.qzg"},
      {"no last sheet", [](const fs::path& p) { fs::remove(p / "charact" / "C_selects.qzg"); },
       "charact\\C_selects.qzg"},
      {"result sheet spoilt", [](const fs::path& p) { writeFile(p / "charact" / "win.qzg", "GIF89a"); },
       "charact\\win.qzg"},
      {"no glyph table", [](const fs::path& p) { fs::remove(p / "font" / "word_t"); }, "font\\word_t."},
      {"glyph table one line short",
       [](const fs::path& p) { writeFile(p / "font" / "word_t", "3,2\r\n\x82\xa0\x82\xa2\r\n\x82\xa4\x82\xa6\r\n"); },
       "font\\word_t."},
      {"glyph table too large", [](const fs::path& p) { writeFile(p / "font" / "word_t", "100,100\r\n"); },
       "font\\word_t."},
      {"glyph table of random bytes",
       [](const fs::path& p) { writeFile(p / "font" / "word_t", testing_support::randomBytes(4000)); },
       "font\\word_t."},
      {"glyph table a named pipe",
       [](const fs::path& p) {
         fs::remove(p / "font" / "word_t");
         ::mkfifo((p / "font" / "word_t").c_str(), 0600);
       },
       "font\\word_t."},
      {"glyph table a link to an endless device",
       [](const fs::path& p) {
         fs::remove(p / "font" / "word_t");
         fs::create_symlink("/dev/zero", p / "font" / "word_t");
       },
       "font\\word_t."},
      {"glyph table past any table's size",
       [](const fs::path& p) {
         writeFile(p / "font" / "word_t", "1,1\r\n\x82\xa0\r\n" + std::string(kGlyphTableFileLimit, ' '));
       },
       "font\\word_t."},
      {"sheet with a chunk longer than the file",
       [](const fs::path& p) { writeFile(p / "charact" / "menu.qzg", testing_support::pngWithEndlessChunk()); },
       "charact\\menu.qzg"},
      {"sheet that is a BMP claiming a huge width",
       [](const fs::path& p) { writeFile(p / "charact" / "mode.qzg", testing_support::bmpClaimingHugeWidth()); },
       "charact\\mode.qzg"},
  };
  for (const Case& c : cases) {
    const std::string message = fatalOf(c.spoil);
    EXPECT_NE(message.find(c.named), std::string::npos) << c.what << ": \"" << message << "\"";
  }
  // The box names the file by its path on this machine, on a line of its own.
  const StartupEnd end = startSpoilt(
      [](const fs::path& p) { writeFile(p / "charact" / "win.qzg", testing_support::pngWithEndlessChunk()); });
  EXPECT_EQ(end.japanese, "画像を読み込めませんでした。\n" + (end.folder / "charact" / "win.qzg").string() +
                              "\n画像ファイルが壊れています（チャンクがファイルより長くなっています）。");
  EXPECT_NE(end.english.find((end.folder / "charact" / "win.qzg").string()), std::string::npos) << end.english;
  // A glyph-table line shorter than the columns is no failure.
  EXPECT_EQ(fatalOf([](const fs::path& p) { writeFile(p / "font" / "word_t", "2,3\r\n\x82\xa0\r\n\x82\xa2\r\n"); }),
            "");
}

TEST(Startup, PaletteSurfaceTablesAndDrawingDefaults) {
  TestGame t;
  auto& g = t.g();
  // Colour 0 is dark grey, not black: text in it still shows on the black window.
  EXPECT_EQ(paletteColour(g, 0), platform::rgb(64, 64, 64));
  const platform::Pixel expected[8] = {
      platform::rgb(64, 64, 64), platform::rgb(0, 0, 255),   platform::rgb(255, 0, 0),   platform::rgb(255, 0, 255),
      platform::rgb(0, 255, 0),  platform::rgb(0, 255, 255), platform::rgb(255, 255, 0), platform::rgb(255, 255, 255)};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(paletteColour(g, k), expected[k]) << k;

  Surfaces& s = g.s;
  EXPECT_EQ(g.surfaces[kSlotWindow], &t.host.window.layer);
  EXPECT_EQ(g.surfaces[kSlotBuffer1], &s.Buffer1);
  EXPECT_EQ(g.surfaces[kSlotBuffer2], &s.buffer2);
  EXPECT_EQ(g.surfaces[kSlotEffect], &s.efect);
  EXPECT_EQ(g.surfaces[kSlotSprite], &s.sprite);
  EXPECT_EQ(g.surfaces[kSlotBubble1], &s.ch_line1);
  EXPECT_EQ(g.surfaces[kSlotBubble2], &s.ch_line2);
  EXPECT_EQ(g.surfaces[kSlotSetup], &s.ConfigrationS);
  for (SurfaceSlot slot = kSlotFirstEmpty; number(slot) < SurfaceTable::kSlots; slot = nextSlot(slot))
    EXPECT_EQ(g.surfaces[slot], nullptr) << slot;

  // Pen modes after start-up: AND for the table's surfaces, copy for the mask and the sheets.
  EXPECT_EQ(s.msgbx.penMode, platform::R2_MASKPEN);
  EXPECT_EQ(s.ConfigrationS.penMode, platform::R2_MASKPEN);
  EXPECT_EQ(s.Buffer1.penMode, platform::R2_MASKPEN);
  EXPECT_EQ(s.box[4].penMode, platform::R2_MASKPEN);
  EXPECT_EQ(s.Mode_W[3].penMode, platform::R2_MASKPEN);
  EXPECT_EQ(s.efect.penMode, platform::R2_COPYPEN);
  EXPECT_EQ(s.FaceP1.penMode, platform::R2_COPYPEN);
  EXPECT_EQ(s.Rule2.penMode, platform::R2_COPYPEN);

  // Text sent to any of the message window's other slots (by their numbers, which the table
  // keeps) lands in the message window.
  for (int slot : {0, 9, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26}) {
    clear(s.msgbx);
    Fprces(g, 32, 32, "あ", numbered<SurfaceSlot>(slot));
    const int lit = s.msgbx.width() * s.msgbx.height() -
                    testing_support::countPixels(s.msgbx, 0, 0, s.msgbx.width() - 1, s.msgbx.height() - 1, 0);
    EXPECT_GT(lit, 20) << "slot " << slot;
    EXPECT_EQ(testing_support::countPixels(s.msgbx, 0, 0, 31, 31, 0), 32 * 32) << "slot " << slot;
  }
  // Empty slots take no text and do no harm.
  Fprces(g, 0, 0, "あ", nextSlot(kSlotFirstEmpty));
  Fprces(g, 0, 0, "あ", numbered<SurfaceSlot>(SurfaceTable::kSlots + 4));  // beyond the table

  // Places and sizes of a few overlays (outer place, drawing area 4 pixels smaller).
  EXPECT_EQ(std::make_tuple(s.msgbx.left, s.msgbx.top, s.msgbx.width(), s.msgbx.height()),
            std::make_tuple(8, 397, 708, 134));
  EXPECT_EQ(
      std::make_tuple(s.ConfigrationS.left, s.ConfigrationS.top, s.ConfigrationS.width(), s.ConfigrationS.height()),
      std::make_tuple(160, 216, 412, 96));
  EXPECT_EQ(std::make_tuple(s.Buffer1.width(), s.Buffer1.height()), std::make_tuple(785, 587));
  EXPECT_EQ(std::make_tuple(t.host.window.layer.width(), t.host.window.layer.height()), std::make_tuple(731, 544));
  // The sheets take the size of their pictures.
  EXPECT_EQ(s.FTS.width(), 32 * g.text.glyphColumns);
  EXPECT_GE(s.FTS.height(), 32 * g.text.glyphRows);
}
