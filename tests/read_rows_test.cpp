// The rows read: their file from literal text and back, the keys it takes, and how the kept
// set is written as rows are read, on quitting, and past a damaged file or a folder that
// cannot be written.
#include "player_menu/read_rows.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// A scratch data folder removed with everything in it.
struct DataFolder {
  DataFolder() {
    std::string pattern = (fs::temp_directory_path() / "dicepalace-rows-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path = pattern;
  }
  ~DataFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  fs::path file() const { return path / "read-rows"; }
  void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
  std::string read() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path path;
};

// Runs `f` and gives what it said on standard error.
std::string told(const std::function<void()>& f) {
  testing::internal::CaptureStderr();
  f();
  return testing::internal::GetCapturedStderr();
}

using Keys = std::set<std::string>;

}  // namespace

TEST(ReadRowsFile, WhatIsWrittenReadsBackExactly) {
  const std::string longest(64, 'k');
  const std::string longestUtf8 = "場面" + std::string(58, 'x');  // 6 bytes of kanji: 64 in all
  for (const Keys& keys : {Keys{}, Keys{"scene 3, row 12"}, Keys{"scene 0, row 0", "scene 0, row 1", "staff roll seen"},
                           Keys{longest, longestUtf8, "é", "🎲", "a  b", "#not a comment", "dicepalace-read-rows 1"}}) {
    const std::string text = formatReadRows(keys);
    std::string why;
    EXPECT_EQ(parseReadRows(text, &why), keys) << text << why;
    EXPECT_EQ(formatReadRows(*parseReadRows(text)), text);
  }
  // Sorted, so that the same set is always the same file.
  EXPECT_EQ(formatReadRows({"staff roll seen", "scene 3, row 12", "scene 10, row 0"}),
            "dicepalace-read-rows 1\nscene 10, row 0\nscene 3, row 12\nstaff roll seen\n");
  EXPECT_EQ(formatReadRows({}), "dicepalace-read-rows 1\n");
}

TEST(ReadRowsFile, ReadsWhatAnEditorMayHaveLeft) {
  struct Case {
    const char* what;
    std::string text;
    Keys keys;
  } cases[] = {
      {"the version line alone, no line end", "dicepalace-read-rows 1", {}},
      {"no line end after the last key", "dicepalace-read-rows 1\nb\na", {"a", "b"}},
      {"CR LF lines", "dicepalace-read-rows 1\r\nscene 1, row 2\r\n", {"scene 1, row 2"}},
      {"blank lines", "dicepalace-read-rows 1\n\n  \nx\n\n", {"x"}},
      {"blanks around a key and the version", "dicepalace-read-rows  1 \n  scene 2, row 0  \n", {"scene 2, row 0"}},
      {"unsorted, a key twice", "dicepalace-read-rows 1\nb\na\nb\n", {"a", "b"}},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(parseReadRows(c.text, &why), c.keys) << c.what << ": " << why;
  }
}

// Every kind of damage refuses the whole file, naming the line and what is wrong with it.
TEST(ReadRowsFile, DamageRefusesTheWholeFileSayingWhere) {
  const std::string v = "dicepalace-read-rows 1\n";
  struct Case {
    const char* what;
    std::string text;
    const char* why;  // the whole reason
  } cases[] = {
      {"empty", "", "line 1: empty, no version line"},
      {"a blank first line", "\ndicepalace-read-rows 1\n",
       "line 1: not a read-rows file (it does not start with \"dicepalace-read-rows\")"},
      {"another file", "dicepalace-preferences 1\nmusic-volume=50\n",
       "line 1: not a read-rows file (it does not start with \"dicepalace-read-rows\")"},
      {"a word that only starts alike", "dicepalace-read-rows1\n",
       "line 1: not a read-rows file (it does not start with \"dicepalace-read-rows\")"},
      {"a newer version", "dicepalace-read-rows 2\nscene 0, row 0\n",
       "line 1: version \"2\", this build reads version 1"},
      {"no version", "dicepalace-read-rows\nscene 0, row 0\n", "line 1: version \"\", this build reads version 1"},
      {"a key past 64 bytes", v + "a\n\n" + std::string(65, 'k') + "\n", "line 4: a key of 65 bytes, longer than 64"},
      {"a character past the 64th byte", v + std::string(63, 'k') + "場\n",
       "line 2: a key of 66 bytes, longer than 64"},
      {"a tab inside", v + "scene\t3\n", "line 2: a control character in \"scene\\x093\""},
      {"a terminal's escape", v + "\x1b[2Jrow\n", "line 2: a control character in \"\\x1b[2Jrow\""},
      {"a lone CR", v + "row\r1\n", "line 2: a control character in \"row\\x0d1\""},
      {"a NUL",
       v + std::string("row\0"
                       "1\n",
                       6),
       "line 2: a control character in \"row\\x001\""},
      {"DEL", v + "row\x7f\n", "line 2: a control character in \"row\\x7f\""},
      {"a C1 control, in UTF-8", v + "row\xc2\x9b\n", "line 2: a control character in \"row\\xc2\\x9b\""},
      {"Latin-1, not UTF-8", v + "caf\xe9\n", "line 2: bytes that are not UTF-8 in \"caf\\xe9\""},
      {"an overlong '/'", v + "a\xc0\xaf\n", "line 2: bytes that are not UTF-8 in \"a\\xc0\\xaf\""},
      {"a surrogate", v + "a\xed\xa0\x80\n", "line 2: bytes that are not UTF-8 in \"a\\xed\\xa0\\x80\""},
      {"past U+10FFFF", v + "a\xf4\x90\x80\x80\n", "line 2: bytes that are not UTF-8 in \"a\\xf4\\x90\\x80\\x80\""},
      {"a character cut short by the end", v + "a\xe5\xa0", "line 2: bytes that are not UTF-8 in \"a\\xe5\\xa0\""},
      {"garbage", std::string("\x89PNG\r\n\x1A\n\0\0", 10),
       "line 1: not a read-rows file (it does not start with \"dicepalace-read-rows\")"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(parseReadRows(c.text, &why), std::nullopt) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
  }
}

// The bound on keys is one the writer keeps: the fullest set there can be is written, read
// back from its file whole (the file's read bound holds it), and one key more is refused.
TEST(ReadRowsFile, TheFullestSetIsReadBackAndOneMoreIsRefused) {
  Keys full;
  for (std::size_t i = 0; i < kReadRowsCountLimit; ++i) {
    std::string key = std::to_string(i);
    key.resize(kReadRowsKeyLimit, 'k');
    full.insert(full.end(), std::move(key));
  }
  ASSERT_EQ(full.size(), kReadRowsCountLimit);
  DataFolder dir;
  {
    ReadRows rows(dir.path);
    for (const std::string& key : full) rows.add(key);
    EXPECT_FALSE(rows.add("one more")) << "a full set takes no new key";
    EXPECT_FALSE(rows.has("one more"));
    rows.flush();
  }
  std::string said;
  Keys read;
  said = told([&] { read = ReadRows(dir.path).keys(); });
  EXPECT_EQ(said, "");
  EXPECT_EQ(read, full);

  std::string text = formatReadRows(full);
  text += "one more\n";
  std::string why;
  EXPECT_EQ(parseReadRows(text, &why), std::nullopt);
  EXPECT_EQ(why, "line 100002: more than 100000 keys");
  // A key given again is no new key.
  EXPECT_TRUE(parseReadRows(formatReadRows(full) + *full.begin() + "\n"));
}

// The keys the game gives are the translations' places: each is one the file can keep.
TEST(ReadRowsFile, EveryTranslationPlaceIsAKey) {
  std::ifstream in(std::string(SOURCE_DIR) + "/po/dicepalace.pot");
  ASSERT_TRUE(in) << "the translation template";
  const std::regex msgctxt(R"re(^msgctxt "(.*)"$)re");
  std::size_t seen = 0;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, msgctxt)) continue;
    ++seen;
    std::string why;
    EXPECT_TRUE(validReadRowKey(m[1].str(), &why)) << m[1] << ": " << why;
  }
  EXPECT_GT(seen, 0U) << "no msgctxt in the template";
  EXPECT_TRUE(validReadRowKey("staff roll seen"));
}

TEST(ReadRows, RefusesAKeyTheFileCouldNotKeep) {
  ReadRows rows({});
  for (const std::string& key : {std::string(), std::string(65, 'k'), std::string("row\n1"), std::string(" row"),
                                 std::string("row "), std::string("\xff")}) {
    EXPECT_THROW(rows.add(key), std::invalid_argument);
  }
  EXPECT_TRUE(rows.keys().empty());
}

// A restart reads back what was kept; a row added twice is new once.
TEST(ReadRows, ARestartReadsBackWhatWasKept) {
  DataFolder dir;
  const fs::path folder = dir.path / "new" / "dicepalace";
  {
    ReadRows rows(folder);
    EXPECT_FALSE(rows.has("scene 0, row 0"));
    EXPECT_TRUE(rows.add("scene 0, row 0"));
    EXPECT_FALSE(rows.add("scene 0, row 0"));
    EXPECT_TRUE(rows.add("staff roll seen"));
    EXPECT_TRUE(rows.has("scene 0, row 0"));
    EXPECT_EQ(told([&] { rows.flush(); }), "") << "the folder is made";
  }
  EXPECT_EQ(told([&] {
              const ReadRows again(folder);
              EXPECT_EQ(again.keys(), (Keys{"scene 0, row 0", "staff roll seen"}));
              EXPECT_TRUE(again.has("staff roll seen"));
              EXPECT_FALSE(again.has("scene 0, row 1"));
            }),
            "");
  // No temporary is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// keep() writes at most once a second, and only what grew; flush() writes what keep() held back.
TEST(ReadRows, KeepWritesOnceASecondAndFlushWritesTheRest) {
  DataFolder dir;
  ReadRows rows(dir.path);
  rows.keep(0);
  EXPECT_FALSE(fs::exists(dir.file())) << "nothing read, nothing written";

  rows.add("scene 0, row 0");
  rows.keep(10'000);
  EXPECT_EQ(dir.read(), "dicepalace-read-rows 1\nscene 0, row 0\n") << "the first row is kept at once";

  rows.add("scene 0, row 1");
  rows.keep(10'050);
  rows.keep(10'999);
  EXPECT_EQ(dir.read(), "dicepalace-read-rows 1\nscene 0, row 0\n") << "within the second";
  rows.keep(11'000);
  EXPECT_EQ(dir.read(), "dicepalace-read-rows 1\nscene 0, row 0\nscene 0, row 1\n") << "a second after";

  // Nothing grew: nothing is written, whatever the time.
  fs::remove(dir.file());
  rows.keep(20'000);
  rows.flush();
  EXPECT_FALSE(fs::exists(dir.file()));

  // A row read just before quitting.
  rows.add("scene 0, row 2");
  rows.keep(20'000);
  rows.add("scene 0, row 3");
  rows.keep(20'100);
  EXPECT_EQ(ReadRows(dir.path).keys().size(), 3U);
  EXPECT_TRUE(rows.unwritten());
  rows.flush();
  EXPECT_FALSE(rows.unwritten());
  EXPECT_EQ(ReadRows(dir.path).keys().size(), 4U);

  // A clock set back is not taken for "too soon" forever.
  rows.add("scene 0, row 4");
  rows.keep(5);
  EXPECT_EQ(ReadRows(dir.path).keys().size(), 5U);
}

// A file that cannot be taken starts the game with no row read, says so once, and is left as
// it was until a row is read; a missing file is the first run, silently.
TEST(ReadRows, ADamagedFileIsToldAndLeftUntilARowIsRead) {
  DataFolder dir;
  const std::string file = dir.file().string();
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string said;  // the whole line, or "" for silence
  } cases[] = {
      {"missing", [] {}, ""},
      {"a newer version", [&] { dir.write("dicepalace-read-rows 2\nscene 0, row 0\n"); },
       "dicepalace: " + file + ": line 1: version \"2\", this build reads version 1; starting with no rows read\n"},
      {"a terminal's escape in a key", [&] { dir.write("dicepalace-read-rows 1\nscene 0, row 0\n\x1b]0;x\x07\n"); },
       "dicepalace: " + file + ": line 3: a control character in \"\\x1b]0;x\\x07\"; starting with no rows read\n"},
      {"past its bound", [&] { dir.write("dicepalace-read-rows 1\n" + std::string(kReadRowsFileLimit, '\n')); },
       "dicepalace: " + file + ": it is larger than 8388608 bytes, more than such a file ever holds; starting with " +
           "no rows read\n"},
      {"a folder", [&] { fs::create_directory(dir.file()); },
       "dicepalace: " + file + ": it is not a regular file; starting with no rows read\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.file());
    c.make();
    const bool folder = fs::is_directory(dir.file());
    const std::string before = folder ? "" : dir.read();
    std::optional<ReadRows> rows;
    EXPECT_EQ(told([&] { rows.emplace(dir.path); }), c.said);
    EXPECT_TRUE(rows->keys().empty());
    rows->keep(0);
    rows->flush();
    EXPECT_EQ(fs::exists(dir.file()), c.what != std::string("missing"));
    if (!folder) {
      EXPECT_EQ(dir.read(), before) << "untouched until a row is read";
    }
    if (folder) continue;
    rows->add("scene 1, row 0");
    rows->flush();
    EXPECT_EQ(dir.read(), "dicepalace-read-rows 1\nscene 1, row 0\n");
  }
}

// A folder that cannot be written loses nothing in memory: the failure is told once, and the
// whole set is written once the folder can be.
TEST(ReadRows, AFolderThatCannotBeWrittenKeepsTheSetInMemory) {
  DataFolder dir;
  const fs::path folder = dir.path / "dicepalace";
  std::ofstream(folder) << "a file where the folder should be";
  const std::string file = (folder / "read-rows").string();
  std::optional<ReadRows> rows;
  const std::string said = told([&] {
    rows.emplace(folder);
    rows->add("scene 0, row 0");
    rows->keep(0);
    rows->add("scene 0, row 1");
    rows->keep(1'000);
    rows->flush();
  });
  // Told once when read and once when written, not at every try.
  EXPECT_EQ(said, "dicepalace: " + file + ": Not a directory; starting with no rows read\ndicepalace: " + file +
                      ": Not a directory; the rows read are kept until it can be written\n");
  EXPECT_TRUE(rows->has("scene 0, row 0"));
  EXPECT_TRUE(rows->has("scene 0, row 1"));
  EXPECT_TRUE(rows->unwritten());

  fs::remove(folder);
  EXPECT_EQ(told([&] { rows->keep(2'000); }), "");
  EXPECT_FALSE(rows->unwritten());
  EXPECT_EQ(ReadRows(folder).keys(), (Keys{"scene 0, row 0", "scene 0, row 1"}));
}

// With no folder (tests, replays) the rows are kept in memory alone: nothing is read or written.
TEST(ReadRows, NoFolderKeepsTheRowsInMemoryAlone) {
  const fs::path here = fs::current_path();
  const auto before = std::distance(fs::directory_iterator(here), fs::directory_iterator());
  ReadRows rows({});
  EXPECT_TRUE(rows.add("scene 0, row 0"));
  EXPECT_TRUE(rows.has("scene 0, row 0"));
  EXPECT_FALSE(rows.unwritten());
  EXPECT_EQ(told([&] {
              rows.keep(0);
              rows.flush();
            }),
            "");
  EXPECT_EQ(std::distance(fs::directory_iterator(here), fs::directory_iterator()), before) << "nothing made here";
}
