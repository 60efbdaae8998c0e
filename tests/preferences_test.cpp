// The player's preferences: their file read from literal text, written back, and what a
// missing, damaged or strange file gives.
#include "player_menu/preferences.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/file_size_limit.h"

namespace fs = std::filesystem;

namespace {

// A scratch config folder removed with everything in it.
struct ConfigFolder {
  ConfigFolder() {
    std::string pattern = (fs::temp_directory_path() / "dicepalace-config-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path = pattern;
  }
  ~ConfigFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path file() const { return path / "preferences.conf"; }
  void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
  fs::path path;
};

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What loadPreferences gives and what it said on standard error.
std::pair<Preferences, std::string> loadTelling(const fs::path& folder) {
  testing::internal::CaptureStderr();
  const Preferences p = loadPreferences(folder);
  return {p, testing::internal::GetCapturedStderr()};
}

}  // namespace

TEST(Preferences, WhatIsWrittenReadsBack) {
  for (const Preferences& p : {Preferences{}, Preferences{0, 0, 0}, Preferences{30, 100, 3}, Preferences{100, 0, 1},
                               Preferences{100, 100, 0, "en"}, Preferences{50, 50, 1, "ja"}}) {
    const std::string text = formatPreferences(p);
    std::string why;
    EXPECT_EQ(parsePreferences(text, &why), p) << text << why;
  }
  EXPECT_EQ(formatPreferences({70, 40, 2}),
            "dicepalace-preferences 1\nmusic-volume=70\neffects-volume=40\nauto-advance=2\n");
}

TEST(Preferences, ReadsWhatAnotherBuildOrAnEditorMayHaveWritten) {
  struct Case {
    const char* what;
    const char* text;
    Preferences p;
  } cases[] = {
      {"CR LF lines",
       "dicepalace-preferences 1\r\nmusic-volume=50\r\neffects-volume=60\r\nauto-advance=1\r\n",
       {50, 60, 1}},
      {"keys of a newer build are skipped",
       "dicepalace-preferences 1\nvoice=ja\nmusic-volume=20\nfont=x=y\n",
       {20, 100, 0}},
      {"missing keys keep their defaults", "dicepalace-preferences 1\nauto-advance=3\n", {100, 100, 3}},
      {"a language chosen", "dicepalace-preferences 1\nlanguage = en\n", {100, 100, 0, "en"}},
      {"the version line alone", "dicepalace-preferences 1", {}},
      {"blanks, blank lines and comments", "dicepalace-preferences 1\n\n# mine\n  music-volume = 0 \n", {0, 100, 0}},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(parsePreferences(c.text, &why), c.p) << c.what << ": " << why;
  }
}

// Every kind of damage refuses the whole file and names the line and what is wrong with it.
TEST(Preferences, DamageRefusesTheWholeFileSayingWhere) {
  struct Case {
    const char* what;
    std::string text;
    const char* why;
  } cases[] = {
      {"empty", "", "line 1: empty"},
      {"another file", "width=731\nheight=544\n", "line 1: not a preferences file"},
      {"a word that only starts alike", "dicepalace-preferences1\n", "line 1: not a preferences file"},
      {"a newer version", "dicepalace-preferences 2\nmusic-volume=50\n", "line 1: version \"2\""},
      {"no version", "dicepalace-preferences\nmusic-volume=50\n", "line 1: version \"\""},
      {"above 100", "dicepalace-preferences 1\nmusic-volume=110\n", "line 2: music-volume 110 is out of range"},
      {"not a step of 10", "dicepalace-preferences 1\n\neffects-volume=55\n",
       "line 3: effects-volume 55 is out of range"},
      {"negative", "dicepalace-preferences 1\nmusic-volume=-10\n", "line 2: music-volume -10 is out of range"},
      {"no such delay", "dicepalace-preferences 1\nauto-advance=4\n",
       "line 2: auto-advance 4 is out of range (0 to 3)"},
      {"not a number", "dicepalace-preferences 1\nmusic-volume=loud\n", "line 2: music-volume \"loud\" is not a whole"},
      {"a number with more after it", "dicepalace-preferences 1\nmusic-volume=50%\n", "is not a whole number"},
      {"nothing after '='", "dicepalace-preferences 1\nauto-advance=\n", "line 2: auto-advance \"\" is not a whole"},
      {"past int", "dicepalace-preferences 1\nmusic-volume=99999999999999999999\n", "is not a whole number"},
      {"a line without '='", "dicepalace-preferences 1\nmusic-volume 50\n", "line 2: no '='"},
      {"a key given twice", "dicepalace-preferences 1\nmusic-volume=50\nmusic-volume=60\n",
       "line 3: music-volume given twice"},
      {"a language the game lacks", "dicepalace-preferences 1\nlanguage=klingon\n",
       "line 2: language \"klingon\" is not one of the game's"},
      {"a language given twice", "dicepalace-preferences 1\nlanguage=en\nlanguage=ja\n",
       "line 3: language given twice"},
      {"garbage", std::string("\x89PNG\r\n\x1A\n\0\0", 10), "line 1: not a preferences file"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(parsePreferences(c.text, &why), std::nullopt) << c.what;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
  }
}

TEST(Preferences, AreSavedAndLoadedFromTheConfigFolder) {
  ConfigFolder dir;
  const fs::path folder = dir.path / "new" / "dicepalace";
  EXPECT_TRUE(savePreferences(folder, {40, 80, 2})) << "the folder is made";
  auto [p, said] = loadTelling(folder);
  EXPECT_EQ(p, (Preferences{40, 80, 2}));
  EXPECT_EQ(said, "");
  EXPECT_TRUE(savePreferences(folder, {10, 10, 0}));
  EXPECT_EQ(loadPreferences(folder), (Preferences{10, 10, 0}));
  EXPECT_FALSE(fs::exists(folder / "preferences.conf.new"));
  EXPECT_FALSE(savePreferences({}, {})) << "no config folder at all (no home)";
}

// A failed write leaves the old file as it was.
TEST(Preferences, AFailedSaveKeepsTheOldFile) {
  ConfigFolder dir;
  ASSERT_TRUE(savePreferences(dir.path, {30, 30, 1}));
  const std::string before = readAll(dir.file());
  {
    testing_support::FileSizeLimit full(8);  // the disk fills part way
    EXPECT_FALSE(savePreferences(dir.path, {90, 90, 3}));
  }
  EXPECT_EQ(readAll(dir.file()), before);
}

// The defaults in every case but a good file; one line on standard error, naming the file
// and the failure, in every case but a good or a missing file.
TEST(Preferences, LoadingGivesTheDefaultsAndSaysWhyOnce) {
  ConfigFolder dir;
  const std::string file = dir.file().string();
  struct Case {
    const char* what;
    std::function<void()> make;
    Preferences p;
    std::string said;  // the whole line, or "" for silence
  } cases[] = {
      {"missing", [] {}, {}, ""},
      {"good", [&] { dir.write("dicepalace-preferences 1\nmusic-volume=60\n"); }, {60, 100, 0}, ""},
      {"damaged",
       [&] { dir.write("dicepalace-preferences 1\nmusic-volume=60\n\neffects-volume=105\n"); },
       {},
       "dicepalace: " + file +
           ": line 4: effects-volume 105 is out of range (0 to 100 in steps of 10); using the defaults\n"},
      {"a newer version",
       [&] { dir.write("dicepalace-preferences 9\nmusic-volume=60\n"); },
       {},
       "dicepalace: " + file + ": line 1: version \"9\", this build reads version 1; using the defaults\n"},
      {"past its bound",
       [&] { dir.write("dicepalace-preferences 1\n" + std::string(5000, '#') + "\n"); },
       {},
       "dicepalace: " + file +
           ": it is larger than 4096 bytes, more than such a file ever holds; using the defaults\n"},
      {"a folder",
       [&] { fs::create_directory(dir.file()); },
       {},
       "dicepalace: " + file + ": it is not a regular file; using the defaults\n"},
      {"a named pipe",
       [&] { ::mkfifo(dir.file().c_str(), 0600); },
       {},
       "dicepalace: " + file + ": it is not a regular file; using the defaults\n"},
      // What the line shows of the file is shown printable: control bytes, NUL and bytes that
      // are not UTF-8 as \xNN, so that they neither cut the line short nor reach the terminal.
      {"a terminal's control sequence",
       [&] {
         dir.write(
             "dicepalace-preferences 1\nmusic-volume=5\x1b[2J\x07\x7f"
             "0\n");
       },
       {},
       "dicepalace: " + file +
           ": line 2: music-volume \"5\\x1b[2J\\x07\\x7f0\" is not a whole number; using the defaults\n"},
      {"a NUL",
       [&] { dir.write(std::string("dicepalace-preferences 1\nlanguage=en") + '\0' + "gb\n"); },
       {},
       "dicepalace: " + file + ": line 2: language \"en\\x00gb\" is not one of the game's; using the defaults\n"},
      {"bytes that are not UTF-8, and a C1 control",
       [&] {
         dir.write(
             "dicepalace-preferences \xff\xc0\xaf\xe3\x81\xc2\x9b"
             "1\n");
       },
       {},
       "dicepalace: " + file +
           ": line 1: version \"\\xff\\xc0\\xaf\\xe3\\x81\\xc2\\x9b1\", this build reads version 1; using the "
           "defaults\n"},
      {"UTF-8 stands as it is",
       [&] { dir.write("dicepalace-preferences 1\n音量 50 \\ é\n"); },
       {},
       "dicepalace: " + file + ": line 2: no '=' in \"音量 50 \\ é\"; using the defaults\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir.file());
    c.make();
    auto [p, said] = loadTelling(dir.path);
    EXPECT_EQ(p, c.p);
    EXPECT_EQ(said, c.said);
  }
}

// At start the language is read before the player's menu reads the preferences for itself: a
// damaged file is told once between the two, and once the language asked for has replaced it,
// by the start alone. A failure to keep the language is a fault of its own.
TEST(Preferences, ADamagedFileIsToldOnceAtStart) {
  ConfigFolder dir;
  const std::string file = dir.file().string();
  const std::string damage = "dicepalace: " + file + ": line 2: no '=' in \"\\x1b]0;x\\x07\"; using the defaults\n";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string asked;
    std::string language;  // what the start chooses ("": the desktop's)
    Preferences menu;      // what the menu then reads
    std::string said;
  } cases[] = {
      {"damaged", [&] { dir.write("dicepalace-preferences 1\n\x1b]0;x\x07\n"); }, "", "", {}, damage},
      {"damaged, a language asked for",
       [&] { dir.write("dicepalace-preferences 1\n\x1b]0;x\x07\n"); },
       "en",
       "en",
       {100, 100, 0, "en"},
       damage},
      {"a folder in its place, a language asked for",
       [&] { fs::create_directory(dir.file()); },
       "en",
       "en",
       {},
       "dicepalace: " + file + ": the language could not be kept\ndicepalace: " + file +
           ": it is not a regular file; using the defaults\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.file());
    c.make();
    testing::internal::CaptureStderr();
    const std::string language = chosenLanguage(dir.path, c.asked);
    const Preferences menu = loadPreferences(dir.path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
    EXPECT_EQ(language, c.language);
    EXPECT_EQ(menu, c.menu);
  }
}
