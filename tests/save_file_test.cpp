// Saved games: the file's text form against literal damage, the slots of the saves folder,
// replacing a save in one step, and where the folder is.
#include "session/save_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <utility>

#include "session/replay.h"
#include "support/file_size_limit.h"

namespace fs = std::filesystem;
using platform::Journal;

namespace {

// A scratch folder removed with everything in it.
struct Scratch {
  // mkdtemp replaces the trailing XXXXXX of the pattern in place and creates the folder, so the
  // pattern's own buffer becomes the path; on failure the constructor throws and no Scratch exists
  // to clean up.
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "dicepalace-saves-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path = pattern;
  }
  // Every entry first gets owner permissions back, because a test below takes the write bit off a
  // folder, and remove_all could not empty it then; each call takes an error_code so the
  // destructor never throws.
  ~Scratch() {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(path, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// Read in binary so the bytes come back unchanged; a file that cannot be opened reads as an empty
// string.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SOURCE_DIR comes from the build, so the recorded journal is found wherever the test binary runs.
std::string recordedJournal() { return readAll(fs::path(SOURCE_DIR) / "tests/journals/story-lost-twice.journal"); }

// A thumbnail with what a picture has: a black band (long runs), a gradient in which every
// pixel differs from its neighbour, and short runs of two.
platform::Surface sampleThumbnail() {
  // Rows 0 to 19 are all black, so each writes as one run like "000000*183"; rows 20 to 99 change
  // in x from one pixel to the next, so they have no runs; from row 100 on, x / 2 gives pixels 0
  // and 1 the same value, then 2 and 3, giving runs of two.
  platform::Surface t("thumbnail", SaveFile::kThumbnailWidth, SaveFile::kThumbnailHeight);
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x)
      t.row(y)[x] = y < 20 ? 0 : y < 100 ? platform::rgb(x, y, x ^ y) : platform::rgb(x / 2 * 40, 255, 0);
  return t;
}

SaveFile sampleSave() {
  SaveFile s;
  s.savedAt = 1765590000;
  // The caption mixes multi-byte UTF-8 with a backslash, a newline, a tab and DEL, so one caption
  // exercises every kind of escape the writer makes.
  s.caption = "「まだ勝負は終わってない」 a\\b\nc\td\x7f";
  // Every hex digit appears in the fingerprint, which tests the full 16-digit form and the case of
  // its letters.
  s.fingerprint = 0xFEDCBA9876543210ull;
  s.tick = 4321;
  s.thumbnail = sampleThumbnail();
  s.journal = recordedJournal();
  return s;
}

// Reports the first field that differs, so a failure names what broke; pixels are compared
// exactly, after the sizes are checked so row() is never read past a smaller thumbnail.
testing::AssertionResult sameSave(const SaveFile& a, const SaveFile& b) {
  if (a.savedAt != b.savedAt) return testing::AssertionFailure() << "saved-at " << a.savedAt << " vs " << b.savedAt;
  if (a.caption != b.caption) return testing::AssertionFailure() << "caption " << a.caption << " vs " << b.caption;
  if (a.fingerprint != b.fingerprint) return testing::AssertionFailure() << "fingerprint";
  if (a.tick != b.tick) return testing::AssertionFailure() << "tick " << a.tick << " vs " << b.tick;
  if (a.journal != b.journal) return testing::AssertionFailure() << "journal";
  if (a.thumbnail.width() != b.thumbnail.width() || a.thumbnail.height() != b.thumbnail.height())
    return testing::AssertionFailure() << "thumbnail size";
  for (int y = 0; y < a.thumbnail.height(); ++y)
    for (int x = 0; x < a.thumbnail.width(); ++x)
      if (a.thumbnail.row(y)[x] != b.thumbnail.row(y)[x])
        return testing::AssertionFailure() << "thumbnail pixel " << x << ", " << y;
  return testing::AssertionSuccess();
}

// The text with its line `number` (from 1) replaced.
std::string withLine(const std::string& text, int number, const std::string& line) {
  std::size_t start = 0;
  // Skips number - 1 newlines; for example, withLine("a\nb\nc\n", 2, "X") finds start = 2 and
  // gives "a\nX\nc\n". The line must exist and end in a newline, because the rest is taken from
  // that newline on.
  for (int i = 1; i < number; ++i) start = text.find('\n', start) + 1;
  return text.substr(0, start) + line + text.substr(text.find('\n', start));
}

// The text up to the end of its line `number`.
std::string upToLine(const std::string& text, int number) {
  std::size_t end = 0;
  // The result keeps the newline of line `number`, so upToLine("a\nb\n", 1) is "a\n" and number 0
  // gives "".
  for (int i = 0; i < number; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

// Lines of the sample's text: the header, the thumbnail's rows, the journal line.
constexpr int kCaptionLine = 5, kThumbnailLine = 6, kFirstRowLine = 7;
// 7 + 136 rows puts the journal line at 143, the number the damage messages below expect.
constexpr int kJournalLine = kFirstRowLine + SaveFile::kThumbnailHeight;

// Runs `f` as an ordinary user would: root writes through permission bits, so as root it
// runs in a child that has become "nobody".
bool asOrdinaryUser(const std::function<bool()>& f) {
  // A user who is not root already has write refused by the permission bits, so `f` runs in this
  // process.
  if (::geteuid() != 0) return f();
  const pid_t child = ::fork();
  if (child == 0) {
    // The group is dropped before the user, because once the user is no longer root setgid is
    // refused. Exit code 2 is kept for "could not switch", so it cannot be confused with f's
    // false.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(f() ? 0 : 1);
  }
  // Only the child's exit code comes back: EXPECT failures inside `f` run in the child and are not
  // counted by the parent, which is why `f` returns its verdict as a bool.
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2) << "the child could not become an ordinary user";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

platform::Environment envOf(std::map<std::string, std::string> vars) {
  // The map is moved into the lambda, so the lookup outlives `vars`; a name that is absent gives
  // nullopt, which is not the same as an empty value.
  return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace

TEST(SaveFile, WhatIsWrittenReadsBack) {
  struct Case {
    const char* what;
    std::function<void(SaveFile&)> change;
  } cases[] = {
      {"a save in the story", [](SaveFile&) {}},
      {"the smallest numbers, no caption, no journal",
       [](SaveFile& s) {
         s.savedAt = 0;
         s.tick = 0;
         s.fingerprint = 0;
         s.caption.clear();
         s.journal.clear();
       }},
      {"the largest numbers",
       [](SaveFile& s) {
         // The upper bounds the reader accepts, so the writer must not use a shorter or
         // out-of-range form at the edges.
         s.savedAt = SaveFile::kLatestSavedAt;
         s.tick = Journal::kLatestTick;
         s.fingerprint = ~0ull;
       }},
      {"a caption of the longest, all escapes", [](SaveFile& s) { s.caption = std::string(200, '\\'); }},
      {"a thumbnail of one colour", [](SaveFile& s) { platform::clear(s.thumbnail); }},
      {"a journal that looks like a header",
       [](SaveFile& s) { s.journal = "journal\ncaption x\r\nthumbnail 1 1\n\n\n"; }},
  };
  // Each case starts from a fresh sample and changes one thing; SCOPED_TRACE labels any failure
  // with the case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveFile s = sampleSave();
    c.change(s);
    std::string why;
    // parseSave gives nullopt and puts the reason in `why` on failure, so the assertion shows the
    // reader's own message.
    const std::optional<SaveFile> back = parseSave(formatSave(s), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_TRUE(sameSave(*back, s));
  }
}

TEST(SaveFile, TheTextReadsInAnEditor) {
  const std::string text = formatSave(sampleSave());
  // A backslash is doubled, a newline becomes \n, a tab and DEL become \xNN, and UTF-8 stays as it
  // is; the fingerprint is lowercase hex with no 0x.
  EXPECT_EQ(upToLine(text, kCaptionLine),
            "dicepalace-save 1\nsaved-at 1765590000\ntick 4321\nfingerprint fedcba9876543210\n"
            "caption 「まだ勝負は終わってない」 a\\\\b\\nc\\x09d\\x7f\n");
  // The black first row of the sample is one run: colour, then "*", then the count.
  EXPECT_EQ(upToLine(text, kFirstRowLine).substr(upToLine(text, kCaptionLine).size()),
            "thumbnail 183 136\n000000*183\n");
  // After the journal line the journal follows byte for byte, with no escaping.
  EXPECT_EQ(text.substr(upToLine(text, kJournalLine).size()), recordedJournal()) << "the journal as it stands";
}

// The file is read with a bound of the journal's plus the header's: the largest header the
// writer makes, a caption of escapes only and no two neighbouring pixels alike, fits it.
TEST(SaveFile, TheLargestHeaderFitsTheBound) {
  SaveFile s = sampleSave();
  s.journal.clear();
  // Each \x01 is written as a four-byte escape, so a caption of the longest turns into four times
  // as many bytes.
  s.caption = std::string(SaveFile::kLongestCaption, '\x01');
  s.savedAt = SaveFile::kLatestSavedAt;
  s.tick = Journal::kLatestTick;
  for (int y = 0; y < s.thumbnail.height(); ++y)
    for (int x = 0; x < s.thumbnail.width(); ++x) s.thumbnail.row(y)[x] = platform::rgb(x, y, 0);
  const std::string text = formatSave(s);
  // Every pixel takes at least six hex digits plus a separator, which proves this header really is
  // near the largest.
  EXPECT_GT(text.size(), std::size_t(SaveFile::kThumbnailHeight) * SaveFile::kThumbnailWidth * 7);
  // The header stays within kLargestSaveHeader, the part of the read bound that is not the
  // journal.
  EXPECT_LE(text.size(), kLargestSaveHeader);
  EXPECT_TRUE(parseSave(text));
}

// Colours are 0x00RRGGBB: whatever stands in the top byte is not written.
TEST(SaveFile, OnlyTheColourOfAPixelIsKept) {
  SaveFile s = sampleSave();
  // Row 50 lies in the gradient band; pixel 7 gets a non-zero top byte.
  s.thumbnail.row(50)[7] = 0xFF123456;
  const std::optional<SaveFile> back = parseSave(formatSave(s));
  ASSERT_TRUE(back);
  // Only the low 24 bits survive the round trip.
  EXPECT_EQ(back->thumbnail.row(50)[7], 0x123456u);
}

// Each kind of damage is refused naming the line and what is wrong there.
TEST(SaveFile, DamageIsRefusedSayingWhatAndWhere) {
  // Every case below is the good text with one line changed or cut, so each message must name
  // exactly that line.
  const std::string good = formatSave(sampleSave());
  const std::string row = "000000*183";
  const auto onRow = [&](const std::string& line) { return withLine(good, kFirstRowLine + 9, line); };
  struct Case {
    const char* what;
    std::string text;
    std::string why;
  } cases[] = {
      {"empty", "", "line 1: empty"},
      {"garbage", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "line 1: not a save file"},
      {"another kind of file", "dicepalace-journal 1\nseed 1\n", "line 1: not a save file"},
      {"a newer version", withLine(good, 1, "dicepalace-save 2"), "line 1: version \"2\", this build reads version 1"},
      {"truncated in the header", upToLine(good, 2), "line 3: the file is cut short: no tick line"},
      {"truncated in the thumbnail", upToLine(good, kFirstRowLine + 39),
       "line 47: the file is cut short in the thumbnail: row 41 of 136 is missing (pixel data short)"},
      {"truncated before the journal", upToLine(good, kJournalLine - 1),
       "line 143: the file is cut short: no journal line"},
      {"header lines out of order", withLine(good, 2, "tick 5"),
       "line 2: expected the saved-at line, found \"tick 5\""},
      {"saved before 1970", withLine(good, 2, "saved-at -1"), "line 2: saved-at -1 is out of range"},
      {"saved after 9999", withLine(good, 2, "saved-at 253402300800"), "line 2: saved-at 253402300800 is out of range"},
      {"a time that is no number", withLine(good, 2, "saved-at 1e9"), "line 2: saved-at \"1e9\" is not a whole number"},
      {"a tick past a week", withLine(good, 3, "tick 12096001"), "line 3: tick 12096001 is out of range"},
      {"a fingerprint in C's form", withLine(good, 4, "fingerprint 0x12"), "line 4: fingerprint \"0x12\" is not a hex"},
      {"a fingerprint of 17 digits", withLine(good, 4, "fingerprint 0fedcba9876543210"), "is not a hex"},
      {"caption too long", withLine(good, kCaptionLine, "caption " + std::string(201, 'a')),
       "line 5: the caption is longer than 200 bytes"},
      {"caption too long once unescaped", withLine(good, kCaptionLine, "caption " + std::string(402, '\\')),
       "line 5: the caption is longer than 200 bytes"},
      {"caption not UTF-8", withLine(good, kCaptionLine, "caption \xE3\x81"), "line 5: the caption is not UTF-8"},
      {"caption escaped out of UTF-8", withLine(good, kCaptionLine, "caption \\xc0\\xaf"),
       "line 5: the caption is not UTF-8"},
      {"caption with a bad escape", withLine(good, kCaptionLine, "caption a\\q"), "line 5: caption: a bad escape"},
      {"caption with half an escape", withLine(good, kCaptionLine, "caption a\\x4"), "line 5: caption: a bad escape"},
      {"caption ending in a backslash", withLine(good, kCaptionLine, "caption a\\"), "line 5: caption: a bad escape"},
      {"bad thumbnail size", withLine(good, kThumbnailLine, "thumbnail 200 100"),
       "line 6: thumbnail 200 x 100, not 183 x 136"},
      {"a huge thumbnail", withLine(good, kThumbnailLine, "thumbnail 2147483647 2147483647"),
       "line 6: thumbnail 2147483647 x 2147483647, not 183 x 136"},
      {"a thumbnail of one number", withLine(good, kThumbnailLine, "thumbnail 183"),
       "line 6: thumbnail size \"183\" is not two whole numbers"},
      {"pixel data short", onRow("000000*100 ffffff"),
       "line 16: thumbnail row 10: 101 pixels, not 183 (pixel data short)"},
      {"an empty row", onRow(""), "line 16: thumbnail row 10: 0 pixels, not 183"},
      {"a row too long", onRow(row + " ffffff"), "line 16: thumbnail row 10: more than 183 pixels"},
      {"a run past the row", onRow("ffffff 000000*183"), "line 16: thumbnail row 10: more than 183 pixels"},
      {"a run of one", onRow("000000*1 000000*182"), "\"000000*1\" has a bad run length"},
      {"a run of nothing", onRow("000000* 000000*183"), "\"000000*\" has a bad run length"},
      {"a negative run", onRow("000000*-5 000000*183"), "has a bad run length"},
      {"not a colour", onRow("00000g*183"), "line 16: thumbnail row 10: \"00000g*183\" is not a colour (rrggbb)"},
      {"a colour of seven digits", onRow("0000000*183"), "is not a colour"},
      {"two blanks", onRow("000000*182  000000"), "line 16: thumbnail row 10: a stray blank"},
      {"a blank at the start", onRow(" " + row), "line 16: thumbnail row 10: a stray blank"},
      {"a blank at the end", onRow(row + " "), "line 16: thumbnail row 10: a stray blank"},
      {"the journal line misspelt", withLine(good, kJournalLine, "journals"),
       "line 143: expected the journal line, found \"journals\""},
  };
  // Only a substring of the message is checked, so the cases that give just the tail still pin
  // down what is wrong.
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(parseSave(c.text, &why)) << c.what;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
  }
}

TEST(SaveFile, AJournalUpToTheLargestIsTakenAndNoMore) {
  SaveFile s = sampleSave();
  s.journal.clear();
  // With an empty journal this text is the header alone, ending in the journal line.
  const std::string header = formatSave(s);
  // A journal of exactly kLargestText bytes must be accepted.
  std::string text = header + std::string(Journal::kLargestText, '#');
  EXPECT_TRUE(parseSave(text));
  text += '#';
  std::string why;
  EXPECT_FALSE(parseSave(text, &why));
  EXPECT_EQ(why, "line 144: the journal is 67108865 bytes, more than the 67108864 a journal may hold");
}

// clipCaption keeps at most 200 bytes and never cuts inside a UTF-8 character: 199 'a' plus a
// three-byte kana is 202 bytes, so the kana goes and 199 remain; 197 + 3 + 1 = 201, so only the
// "b" goes.
TEST(SaveFile, CaptionsAreClippedAtACharacter) {
  const std::string kana = "あ";  // three bytes
  struct Case {
    std::string text, clipped;
  } cases[] = {
      {"", ""},
      {std::string(200, 'a'), std::string(200, 'a')},
      {std::string(201, 'a'), std::string(200, 'a')},
      {std::string(199, 'a') + kana, std::string(199, 'a')},
      {std::string(197, 'a') + kana + "b", std::string(197, 'a') + kana},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clipCaption(c.text), c.clipped) << c.text.size();
    SaveFile s = sampleSave();
    s.caption = clipCaption(c.text);
    // Whatever clipCaption returns must pass the writer's own checks.
    EXPECT_TRUE(parseSave(formatSave(s))) << "a clipped caption is always saved";
  }
  std::string many;
  for (int i = 0; i < 100; ++i) many += kana;
  // 100 kana are 300 bytes; 66 of them make 198, and a 67th would make 201.
  EXPECT_EQ(clipCaption(many).size(), 198u);
}

// A save the reader would refuse is never written: the slot keeps what it had.
TEST(SaveSlots, ASaveThatWouldNotReadBackIsNotWritten) {
  // writeSave checks the save with the reader's rules before it touches the disk, and prefixes its
  // error with the slot and its file.
  struct Case {
    const char* what;
    std::function<void(SaveFile&)> change;
    const char* why;
  } cases[] = {
      {"no thumbnail", [](SaveFile& s) { s.thumbnail = {}; }, "the thumbnail is 0 x 0, not 183 x 136"},
      {"a full-size picture", [](SaveFile& s) { s.thumbnail = platform::Surface("shot", 731, 544); },
       "the thumbnail is 731 x 544"},
      {"a caption too long", [](SaveFile& s) { s.caption = std::string(201, 'a'); }, "longer than 200 bytes"},
      {"a caption cut in a character", [](SaveFile& s) { s.caption = "\xE3\x81"; }, "not UTF-8"},
      {"a tick before the start", [](SaveFile& s) { s.tick = -1; }, "the tick -1 is out of range"},
      {"a time past 9999", [](SaveFile& s) { s.savedAt = SaveFile::kLatestSavedAt + 1; }, "out of range"},
  };
  Scratch dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveFile s = sampleSave();
    c.change(s);
    const std::string error = writeSave(dir.path, "2", s);
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_NE(error.find("slot 2 (" + (dir.path / "slot2.save").string() + "): "), std::string::npos) << error;
    // A refused save leaves no file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(dir.path / "slot2.save"));
  }
}

TEST(SaveSlots, SlotNamesAndTheirFiles) {
  struct Case {
    const char* slot;
    const char* file;
  } cases[] = {{"auto", "auto.save"},
               {"quick", "quick.save"},
               {"1", "slot1.save"},
               {"9", "slot9.save"},
               {"0", ""},
               {"10", ""},
               {"", ""},
               {"../1", ""},
               {"slot1", ""}};
  Scratch dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(saveFileName(c.slot), c.file);
    // A valid slot has a file name; only the invalid ones go on to be tried against the folder.
    if (*c.file) continue;
    // An invalid slot fails in writing, deleting and reading alike, so a name such as "../1" can
    // never lead outside the folder.
    EXPECT_NE(writeSave(dir.path, c.slot, sampleSave()), "");
    EXPECT_NE(deleteSave(dir.path, c.slot), "");
    EXPECT_NE(readSlot(dir.path, c.slot).error, "");
  }
  // The folder is still empty after every invalid name has been tried.
  EXPECT_TRUE(fs::is_empty(dir.path)) << "nothing written for a slot that is none";
}

// Every slot is listed in order; a damaged one is named with its file and its failure and
// the others load as ever. The list keeps no journal: ten saves of long games cost it only
// what it shows.
TEST(SaveSlots, ADamagedSlotStopsNoOther) {
  Scratch dir;
  const fs::path folder = dir.path / "saves";
  SaveFile first = sampleSave(), later = sampleSave();
  later.tick = 9999;
  later.caption = "later";
  // The "saves" folder does not exist yet; the first write creates it.
  ASSERT_EQ(writeSave(folder, "auto", later), "");
  ASSERT_EQ(writeSave(folder, "1", first), "");
  ASSERT_EQ(writeSave(folder, "9", later), "");
  // Slot 3 is cut short, with a tick that is not a number.
  std::ofstream(folder / "slot3.save", std::ios::binary) << "dicepalace-save 1\nsaved-at 5\ntick x\n";
  // Slot 5's file name is taken by a folder.
  fs::create_directory(folder / "slot5.save");
  std::ofstream(folder / "slot7.save", std::ios::binary)
      << withLine(formatSave(first), kThumbnailLine, "thumbnail 1 1");
  // A leftover temporary is not a slot: the list below has exactly one entry per slot.
  std::ofstream(folder / "slot2.save.new", std::ios::binary) << "left by a crash";

  const std::vector<SlotEntry> entries = listSaves(folder);
  ASSERT_EQ(entries.size(), std::size(kSaveSlots));
  const std::string path = folder.string() + "/";
  const std::map<std::string, std::string> errors = {
      {"3", "slot 3 (" + path + "slot3.save): line 3: tick \"x\" is not a whole number"},
      {"5", "slot 5 (" + path + "slot5.save): it is not a regular file"},
      {"7", "slot 7 (" + path + "slot7.save): line 6: thumbnail 1 x 1, not 183 x 136"},
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SlotEntry& e = entries[i];
    SCOPED_TRACE(e.slot);
    EXPECT_EQ(e.slot, kSaveSlots[i]);
    // Slots 3, 5 and 7 are damaged, and slots never written must show neither a save nor an error.
    const bool loaded = e.slot == "auto" || e.slot == "1" || e.slot == "9";
    EXPECT_EQ(e.save.has_value(), loaded);
    if (loaded) {
      SaveFile shown = e.slot == "1" ? first : later;
      // The listed save carries no journal, so it is compared against a copy without one.
      shown.journal.clear();
      EXPECT_TRUE(sameSave(*e.save, shown));
      // The capacity of a default string shows the journal was never filled, not just cleared
      // after loading.
      EXPECT_EQ(e.save->journal.capacity(), std::string().capacity());
    }
    const auto error = errors.find(e.slot);
    EXPECT_EQ(e.error, error == errors.end() ? "" : error->second);
  }

  // A folder that does not exist lists every slot as empty, with no error.
  for (const SlotEntry& e : listSaves(dir.path / "no-saves-yet"))
    EXPECT_TRUE(!e.save && e.error.empty()) << e.slot << ": a missing folder is ten empty slots";
}

// A save is replaced in one step: when the new one cannot be written the old one stays whole.
TEST(SaveSlots, AFailedWriteKeepsTheOldSave) {
  Scratch dir;
  const fs::path folder = dir.path / "deep" / "saves";
  SaveFile old = sampleSave(), fresh = sampleSave();
  fresh.caption = "fresh";
  // Two folders that do not exist yet stand on the way to the slot file.
  ASSERT_EQ(writeSave(folder, "4", old), "") << "the folders on the way are made";
  const std::string before = readAll(folder / "slot4.save");

  // A disk that fills part way through the new save.
  std::string full;
  {
    // The limit is held only in this block, so the writes after it are not limited.
    testing_support::FileSizeLimit limit(64);
    full = writeSave(folder, "4", fresh);
  }
  // The error has the form "slot N: path: system message", and the old file is still whole.
  EXPECT_EQ(full, "slot 4: " + (folder / "slot4.save").string() + ": File too large");
  EXPECT_EQ(readAll(folder / "slot4.save"), before);
  // The only entry left in the folder is slot4.save, so the temporary is gone after the failure.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "no temporary is left";

  // A folder the player may not write in.
  fs::permissions(dir.path, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(dir.path / "deep", fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  // Others may pass through the folders on the way, but the saves folder loses every write bit,
  // the owner's too; unlike the calls above, this call replaces the permissions instead of adding
  // to them.
  fs::permissions(folder,
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
  // The child must still be able to read the old save to compare it with `before`.
  fs::permissions(folder / "slot4.save", fs::perms::others_read, fs::perm_options::add);
  // Writing in a folder with no write bit fails for an ordinary user and keeps the old save.
  EXPECT_TRUE(asOrdinaryUser([&] {
    const std::string error = writeSave(folder, "4", fresh);
    return error.find("Permission denied") != std::string::npos && readAll(folder / "slot4.save") == before;
  }));
  // A folder that cannot be written in also refuses a new subfolder.
  EXPECT_TRUE(asOrdinaryUser([&] { return !writeSave(folder / "sub", "1", fresh).empty(); }))
      << "nor make a folder there";
  // The write bit comes back, for the writes below and for Scratch's clean-up.
  fs::permissions(folder, fs::perms::owner_all);

  ASSERT_EQ(writeSave(folder, "4", fresh), "");
  EXPECT_EQ(readSlot(folder, "4").save->caption, "fresh");
  // After a write that succeeds, slot4.save is still the only entry in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "no temporary is left";
}

TEST(SaveSlots, DeletingEmptiesTheSlot) {
  Scratch dir;
  ASSERT_EQ(writeSave(dir.path, "auto", sampleSave()), "");
  EXPECT_EQ(deleteSave(dir.path, "auto"), "");
  EXPECT_FALSE(fs::exists(dir.path / "auto.save"));
  // Deleting again is no error, so the call can be repeated.
  EXPECT_EQ(deleteSave(dir.path, "auto"), "") << "an empty slot is no error";
  // A non-empty folder with the slot's file name cannot be removed as a file, and its error is
  // reported with the path.
  fs::create_directories(dir.path / "slot6.save" / "x");
  EXPECT_EQ(deleteSave(dir.path, "6"), "slot 6: " + (dir.path / "slot6.save").string() + ": Is a directory");
}

// A recorded game put in a save comes back a journal the game's reader takes, the same game.
TEST(SaveSlots, ARecordedGameSurvivesTheSave) {
  Scratch dir;
  const std::string text = recordedJournal();
  const Journal recorded = parseGameJournal(text);
  SaveFile s = sampleSave();
  s.journal = text;
  // The tick is taken from the recorded game, so the save's numbers belong to the game it holds.
  s.tick = recorded.lastTick();
  ASSERT_EQ(writeSave(dir.path, "1", s), "");
  const SlotEntry e = readSlot(dir.path, "1");
  ASSERT_TRUE(e.save) << e.error;
  // The journal read back from the slot must parse into the same game in every field compared.
  const Journal back = parseGameJournal(e.save->journal);
  EXPECT_EQ(back.seed, recorded.seed);
  EXPECT_EQ(back.files, recorded.files);
  EXPECT_EQ(back.events, recorded.events);
  EXPECT_EQ(back.endTick, recorded.endTick);
}

// The saves live where the game keeps the player's other files: in the game folder while it
// takes them, else in the per-user data folder.
TEST(SaveSlots, TheFolderFollowsThePlayersOtherFiles) {
  // A read-only game folder sends saves to XDG_DATA_HOME, then to HOME/.local/share; a writable
  // one, or an empty environment, keeps them in the game folder.
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    bool writable;
    const char* folder;
  } cases[] = {
      {"a read-only game folder", {{"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}}, false, "/d/dicepalace/saves"},
      {"a read-only game folder, no XDG_DATA_HOME", {{"HOME", "/h"}}, false, "/h/.local/share/dicepalace/saves"},
      {"a writable game folder", {{"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}}, true, "/game/saves"},
      {"nowhere else to go", {}, false, "/game/saves"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(savesFolder(envOf(c.env), "/game", c.writable), fs::path(c.folder));
    // The same answer must come from the game folder the host builds, so the two ways to find the
    // saves cannot drift apart.
    const platform::GameFolder folder =
        platform::gameFolderFor("/game", c.writable, platform::userDataFolder(envOf(c.env)));
    EXPECT_EQ(savesFolder(folder), fs::path(c.folder)) << "the same as the game folder the host made";
  }
}
