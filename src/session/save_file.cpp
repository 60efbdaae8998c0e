// Saved games: their text form, read back and written, and the slots of the saves folder.
#include "session/save_file.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/files/text_codec.h"
#include "session/game_journal.h"

namespace fs = std::filesystem;

namespace {

// The first word of a save's first line; one space and the version number follow it, and readSave
// refuses any number but SaveFile::kVersion.
constexpr std::string_view kVersionWord = "dicepalace-save";
// Lower-case hex digits indexed by a nibble's value, used for caption escapes and for the
// fingerprint and colours that formatSave writes.
constexpr char kHex[] = "0123456789abcdef";

// A piece of a damaged line for a message: short, and only printable ASCII.
std::string quoted(std::string_view s) {
  constexpr std::size_t kShown = 40;
  std::string out = "\"";
  // Whether char is signed or not, a byte of 0x80 or more fails one of the two bounds, so each
  // byte of a non-ASCII letter shows as '?'.
  for (std::size_t i = 0; i < s.size() && i < kShown; ++i) out += s[i] >= 0x20 && s[i] < 0x7F ? s[i] : '?';
  return out + (s.size() > kShown ? "...\"" : "\"");
}

// The text's lines one by one; a final CR of each is dropped, as an editor may have added it.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  std::optional<std::string_view> next() {
    // Once pos_ reaches the end nothing is returned and the count is not raised, so a text ending
    // in "\n" gives no empty last line, and callers add 1 to name a missing line.
    if (pos_ >= text_.size()) return std::nullopt;
    ++lineNumber_;
    const std::size_t end = text_.find('\n', pos_);
    std::string_view line = text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
    // With no newline left the line runs to the end of the text and pos_ jumps past it.
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  // The number of the line last given, counted from 1.
  std::size_t lineNumber() const { return lineNumber_; }
  // Everything after the last line given, untouched: readSave takes the journal this way, with its
  // own line ends and CRs.
  std::string_view rest() const { return text_.substr(pos_); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t lineNumber_ = 0;
};

// Thrown inside the reader only; parseSave turns it into `why`.
struct Damage {
  std::string what;
};

// Every message starts "line N: "; readSave and its helpers throw here, and only parseSave catches
// it.
[[noreturn]] void damage(std::size_t line, const std::string& what) {
  throw Damage{"line " + std::to_string(line) + ": " + what};
}

// The line that must come next, without the word that starts it.
std::string_view headerLine(Lines& lines, std::string_view word) {
  const std::optional<std::string_view> line = lines.next();
  if (!line) damage(lines.lineNumber() + 1, "the file is cut short: no " + std::string(word) + " line");
  // The word must be the whole line or be followed by one space: "tick 5" passes, while "ticks 5"
  // and a tab after the word do not.
  if (line->substr(0, word.size()) != word || (line->size() > word.size() && (*line)[word.size()] != ' '))
    damage(lines.lineNumber(), "expected the " + std::string(word) + " line, found " + quoted(*line));
  // A bare word gives an empty value, which the number readers then refuse.
  return line->size() > word.size() ? line->substr(word.size() + 1) : std::string_view();
}

template <typename T>
std::optional<T> wholeNumber(std::string_view s, int base = 10) {
  T v = 0;
  // The whole text must be used, so "12a" and "" both give nullopt, as does a value out of T's
  // range; from_chars takes no leading blank, no "+" and no "0x".
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// A negative number parses as int64 and is refused by the range check, not the parse: "tick -3"
// reports out of range (0 to largest).
std::int64_t boundedNumber(Lines& lines, std::string_view word, std::int64_t largest) {
  const std::string_view text = headerLine(lines, word);
  const std::optional<std::int64_t> v = wholeNumber<std::int64_t>(text);
  if (!v) damage(lines.lineNumber(), std::string(word) + " " + quoted(text) + " is not a whole number");
  if (*v < 0 || *v > largest)
    damage(lines.lineNumber(),
           std::string(word) + " " + std::to_string(*v) + " is out of range (0 to " + std::to_string(largest) + ")");
  return *v;
}

bool isUtf8(std::string_view s) {
  std::size_t length = 0;
  // Each decoded character is re-encoded and its length summed, so one skipped byte makes the sum
  // fall short of the input's size and the text is not UTF-8.
  for (char32_t c : platform::decodeUtf8(s)) length += platform::encodeUtf8(c).size();
  // Bytes that form no character are skipped by the decoder.
  return length == s.size();
}

// Why a caption cannot be saved, or "".
std::string captionProblem(std::string_view caption) {
  // The length counts bytes, not characters, and is checked before the UTF-8 check.
  if (caption.size() > SaveFile::kLongestCaption)
    return "the caption is longer than " + std::to_string(SaveFile::kLongestCaption) + " bytes";
  if (!isUtf8(caption)) return "the caption is not UTF-8";
  return {};
}

// Backslash, line ends and the other control bytes are escaped; the rest, UTF-8 included,
// stands as it is, so the file reads in an editor.
std::string escapeCaption(std::string_view caption) {
  std::string out;
  for (char c : caption) {
    const unsigned char b = static_cast<unsigned char>(c);
    // The backslash is doubled, so a caption holding a backslash then "n" is written as two
    // backslashes and "n" and reads back as the two bytes it was, not as a line end.
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string unescapeCaption(std::string_view text, std::size_t line) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The check comes before each append, so out stops one byte over the limit and captionProblem
    // refuses it without the rest of a long line being read.
    if (out.size() > SaveFile::kLongestCaption) break;  // refused below, read no further
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Only "\\", "\n" and "\x" with two hex digits are read; any other escape, or one cut off at
    // the line's end, is damage.
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      i += 1;
    } else if (i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      i += 1;
    } else if (const std::optional<unsigned> b = i + 3 < text.size() && text[i + 1] == 'x'
                                                     ? wholeNumber<unsigned>(text.substr(i + 2, 2), 16)
                                                     : std::nullopt) {
      out += char(*b);
      i += 3;
    } else {
      damage(line, "caption: a bad escape at " + quoted(text.substr(i, 4)));
    }
  }
  // A read caption goes through the same check as one about to be written, so no file can carry a
  // caption formatSave would refuse.
  if (std::string problem = captionProblem(out); !problem.empty()) damage(line, problem);
  return out;
}

// A row: "rrggbb" tokens parted by single spaces, each followed by "*n" when the colour
// runs on for n pixels.
void readRow(std::string_view text, platform::Pixel* row, int rowNumber, std::size_t line) {
  const std::string where = "thumbnail row " + std::to_string(rowNumber) + ": ";
  int x = 0;
  std::size_t i = 0;
  // With a width of 4, "ff0000*3 000000" gives three red pixels then one black; "ff0000*1" is
  // refused, since runs are written only from 2 up.
  while (i < text.size()) {
    // From the second token on, i sits on the blank that ended the last token and steps over it; a
    // leading, doubled or trailing blank then lands on a blank or at the end and is damage.
    if (x > 0) ++i;  // the blank after the last token
    if (i == text.size() || text[i] == ' ') damage(line, where + "a stray blank");
    const std::size_t end = std::min(text.find(' ', i), text.size());
    const std::string_view token = text.substr(i, end - i);
    const std::size_t star = token.find('*');
    const std::string_view colour = token.substr(0, star);
    const std::optional<std::uint32_t> pixel = wholeNumber<std::uint32_t>(colour, 16);
    // Exactly six digits: "fff" parses as a number but is refused by its size.
    if (colour.size() != 6 || !pixel) damage(line, where + quoted(token) + " is not a colour (rrggbb)");
    int count = 1;
    if (star != std::string_view::npos) {
      const std::optional<int> n = wholeNumber<int>(token.substr(star + 1));
      if (!n || *n < 2) damage(line, where + quoted(token) + " has a bad run length");
      count = *n;
    }
    // Compared against the room left rather than as x + count, so a huge run length cannot
    // overflow int.
    if (count > SaveFile::kThumbnailWidth - x)
      damage(line, where + "more than " + std::to_string(SaveFile::kThumbnailWidth) + " pixels");
    for (int k = 0; k < count; ++k) row[x++] = *pixel;
    i = end;
  }
  // Checked after the last token, so an empty line is refused here with 0 pixels.
  if (x != SaveFile::kThumbnailWidth)
    damage(line, where + std::to_string(x) + " pixels, not " + std::to_string(SaveFile::kThumbnailWidth) +
                     " (pixel data short)");
}

SaveFile readSave(std::string_view text) {
  Lines lines(text);
  SaveFile s;
  const std::optional<std::string_view> first = lines.next();
  if (!first) damage(1, "empty, no version line");
  if (first->substr(0, kVersionWord.size()) != kVersionWord ||
      (first->size() > kVersionWord.size() && (*first)[kVersionWord.size()] != ' '))
    damage(1, "not a save file (it does not start with \"dicepalace-save\")");
  // Past the word and its blank; a bare "dicepalace-save" gives an empty version, which matches no
  // number.
  const std::string_view version = first->substr(std::min(first->size(), kVersionWord.size() + 1));
  if (version != std::to_string(SaveFile::kVersion))
    damage(1, "version " + quoted(version) + ", this build reads version " + std::to_string(SaveFile::kVersion));

  // The header lines must come in this order: saved-at, tick, fingerprint, caption, thumbnail,
  // each checked as it is read.
  s.savedAt = boundedNumber(lines, "saved-at", SaveFile::kLatestSavedAt);
  s.tick = boundedNumber(lines, "tick", platform::Journal::kLatestTick);
  const std::string_view fingerprint = headerLine(lines, "fingerprint");
  const std::optional<std::uint64_t> f = wholeNumber<std::uint64_t>(fingerprint, 16);
  // from_chars already refuses more than 64 bits, but leading zeros let a longer text parse; the
  // size caps it at the 16 digits formatSave always writes.
  if (!f || fingerprint.size() > 16)
    damage(lines.lineNumber(), "fingerprint " + quoted(fingerprint) + " is not a hex number of at most 16 digits");
  s.fingerprint = *f;
  const std::string_view caption = headerLine(lines, "caption");
  s.caption = unescapeCaption(caption, lines.lineNumber());

  const std::string_view size = headerLine(lines, "thumbnail");
  // The value is "W H" parted by one blank; with no blank, h is missing and the line is refused.
  const std::size_t blank = size.find(' ');
  const std::optional<int> w = wholeNumber<int>(size.substr(0, blank));
  const std::optional<int> h =
      blank == std::string_view::npos ? std::nullopt : wholeNumber<int>(size.substr(blank + 1));
  if (!w || !h) damage(lines.lineNumber(), "thumbnail size " + quoted(size) + " is not two whole numbers");
  // Only the one thumbnail size is taken, so the Surface made below and readRow's width check
  // agree.
  if (*w != SaveFile::kThumbnailWidth || *h != SaveFile::kThumbnailHeight)
    damage(lines.lineNumber(), "thumbnail " + std::to_string(*w) + " x " + std::to_string(*h) + ", not " +
                                   std::to_string(SaveFile::kThumbnailWidth) + " x " +
                                   std::to_string(SaveFile::kThumbnailHeight));
  s.thumbnail = platform::Surface("thumbnail", *w, *h);
  for (int y = 0; y < *h; ++y) {
    const std::optional<std::string_view> row = lines.next();
    if (!row)
      damage(lines.lineNumber() + 1, "the file is cut short in the thumbnail: row " + std::to_string(y + 1) + " of " +
                                         std::to_string(*h) + " is missing (pixel data short)");
    // Row numbers in messages count from 1, while y counts from 0.
    readRow(*row, s.thumbnail.row(y), y + 1, lines.lineNumber());
  }

  const std::optional<std::string_view> journal = lines.next();
  if (!journal) damage(lines.lineNumber() + 1, "the file is cut short: no journal line");
  // The marker must be the whole line; whatever follows it is the journal, checked only for size
  // here and parsed later by readSaveToLoad.
  if (*journal != "journal") damage(lines.lineNumber(), "expected the journal line, found " + quoted(*journal));
  if (lines.rest().size() > platform::Journal::kLargestText)
    damage(lines.lineNumber() + 1, "the journal is " + std::to_string(lines.rest().size()) + " bytes, more than the " +
                                       std::to_string(platform::Journal::kLargestText) + " a journal may hold");
  // The view into the input is copied into the save's own string, so the save outlives the text it
  // was read from.
  s.journal = lines.rest();
  return s;
}

// Why a save cannot be written so that it reads back, or "".
std::string saveProblem(const SaveFile& s) {
  // The same bounds readSave checks, so a save written after this check passes them when read
  // back.
  if (s.savedAt < 0 || s.savedAt > SaveFile::kLatestSavedAt)
    return "the time " + std::to_string(s.savedAt) + " is out of range";
  if (s.tick < 0 || s.tick > platform::Journal::kLatestTick)
    return "the tick " + std::to_string(s.tick) + " is out of range";
  if (std::string problem = captionProblem(s.caption); !problem.empty()) return problem;
  if (s.thumbnail.width() != SaveFile::kThumbnailWidth || s.thumbnail.height() != SaveFile::kThumbnailHeight)
    return "the thumbnail is " + std::to_string(s.thumbnail.width()) + " x " + std::to_string(s.thumbnail.height()) +
           ", not " + std::to_string(SaveFile::kThumbnailWidth) + " x " + std::to_string(SaveFile::kThumbnailHeight);
  if (s.journal.size() > platform::Journal::kLargestText)
    return "the journal is larger than " + std::to_string(platform::Journal::kLargestText) + " bytes";
  return {};
}

std::string slotName(const fs::path& folder, std::string_view slot) {
  return "slot " + std::string(slot) + " (" + (folder / saveFileName(slot)).string() + ")";
}

}  // namespace

// The one place Damage is caught: damaged text gives nullopt and, when why is not null, the "line
// N: ..." message.
std::optional<SaveFile> parseSave(std::string_view text, std::string* why) {
  try {
    return readSave(text);
  } catch (const Damage& d) {
    if (why) *why = d.what;
    return std::nullopt;
  }
}

std::string formatSave(const SaveFile& s) {
  std::string out = std::string(kVersionWord) + " " + std::to_string(SaveFile::kVersion) + "\n";
  out += "saved-at " + std::to_string(s.savedAt) + "\n";
  out += "tick " + std::to_string(s.tick) + "\n";
  out += "fingerprint ";
  // Sixteen nibbles from the top, so leading zeros are always written: 0x1f becomes fourteen zeros
  // then "1f".
  for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(s.fingerprint >> shift) & 15];
  out += "\ncaption " + escapeCaption(s.caption) + "\n";
  out += "thumbnail " + std::to_string(s.thumbnail.width()) + " " + std::to_string(s.thumbnail.height()) + "\n";
  for (int y = 0; y < s.thumbnail.height(); ++y) {
    const platform::Pixel* row = s.thumbnail.row(y);
    for (int x = 0; x < s.thumbnail.width();) {
      // Only the low 24 bits are written, and runs compare only those bits, so pixels that differ
      // above them join one run.
      const platform::Pixel p = row[x] & 0xFFFFFF;
      int run = 1;
      while (x + run < s.thumbnail.width() && (row[x + run] & 0xFFFFFF) == p) ++run;
      if (x > 0) out += ' ';
      for (int shift = 20; shift >= 0; shift -= 4) out += kHex[(p >> shift) & 15];
      if (run > 1) out += "*" + std::to_string(run);
      x += run;
    }
    out += '\n';
  }
  out += "journal\n";
  // The journal follows as it is, with no line end added, so readSave's rest() gives back exactly
  // these bytes.
  out += s.journal;
  return out;
}

std::string clipCaption(std::string_view text) {
  if (text.size() <= SaveFile::kLongestCaption) return std::string(text);
  std::size_t end = SaveFile::kLongestCaption;
  // Back to the start of the character the cut would split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

fs::path savesFolder(const platform::GameFolder& folder) { return folder.mapForWriting("saves"); }

fs::path savesFolder(const platform::Environment& env, const fs::path& gameRoot, bool gameFilesWritable) {
  return savesFolder(platform::gameFolderFor(gameRoot, gameFilesWritable, platform::userDataFolder(env)));
}

std::string saveFileName(std::string_view slot) {
  // Only "auto", "quick" and "1" to "9" name slots; anything else gives "", which each caller here
  // turns into a "no slot" message.
  if (slot == "auto" || slot == "quick") return std::string(slot) + ".save";
  if (slot.size() == 1 && slot[0] >= '1' && slot[0] <= '9') return "slot" + std::string(slot) + ".save";
  return {};
}

SlotEntry readSlot(const fs::path& folder, std::string_view slot) {
  SlotEntry entry{std::string(slot), std::nullopt, {}};
  const std::string name = saveFileName(slot);
  if (name.empty()) {
    entry.error = "no slot " + quoted(slot);
    return entry;
  }
  const platform::FileBytes read = platform::readRegularFile(folder / name, kLargestSaveFile);
  if (!read.bytes) {
    // A missing file is no error: the entry then has neither save nor error, which readSaveToLoad
    // reports as an empty slot.
    if (read.error != ENOENT) entry.error = slotName(folder, slot) + ": " + read.why().english;
    return entry;
  }
  std::string why;
  entry.save = parseSave(*read.bytes, &why);
  if (!entry.save) entry.error = slotName(folder, slot) + ": " + why;
  return entry;
}

std::vector<SlotEntry> listSaves(const fs::path& folder) {
  std::vector<SlotEntry> entries;
  for (const char* slot : kSaveSlots) {
    entries.push_back(readSlot(folder, slot));
    // The list shows a save's caption, date and picture; its journal is read again to load it.
    if (entries.back().save) std::string().swap(entries.back().save->journal);
  }
  return entries;
}

SaveToLoad readSaveToLoad(const fs::path& folder, const std::string& slot) {
  SaveToLoad out;
  const SlotEntry entry = readSlot(folder, slot);
  // Set only when the slot's file is absent, not when it is damaged or unreadable.
  out.empty = entry.error.empty() && !entry.save;
  if (!entry.save) {
    out.why = entry.error;
    return out;
  }
  try {
    out.journal = parseGameJournal(entry.save->journal);
  } catch (const platform::JournalError& e) {
    out.why = saveFileName(slot) + ": " + e.what();
    return out;
  }
  // A save whose tick is not where its journal ends is refused: the journal is dropped and why
  // says, for instance, "the save is at tick 500, its journal ends at tick 480".
  if (out.journal->endTick != entry.save->tick) {
    out.why = saveFileName(slot) + ": the save is at tick " + std::to_string(entry.save->tick) +
              (out.journal->endTick ? ", its journal ends at tick " + std::to_string(*out.journal->endTick)
                                    : ", its journal has no end");
    out.journal.reset();
  }
  out.fingerprint = entry.save->fingerprint;
  return out;
}

std::string writeSave(const fs::path& folder, std::string_view slot, const SaveFile& s) {
  const std::string name = saveFileName(slot);
  if (name.empty()) return "no slot " + quoted(slot);
  // Checked before the folder is made, so a save that would not read back leaves the disk as it
  // was.
  if (std::string problem = saveProblem(s); !problem.empty()) return slotName(folder, slot) + ": " + problem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "slot " + std::string(slot) + ": " + folder.string() + ": " + ec.message();
  if (std::string error = platform::GameFolder(folder).writeBytesAtomically(name, formatSave(s)); !error.empty())
    return "slot " + std::string(slot) + ": " + error;
  return {};
}

std::string deleteSave(const fs::path& folder, std::string_view slot) {
  const std::string name = saveFileName(slot);
  if (name.empty()) return "no slot " + quoted(slot);
  const fs::path file = folder / name;
  // A file already gone counts as deleted; errno is read straight after unlink fails, before
  // another call can change it.
  if (::unlink(file.c_str()) == 0 || errno == ENOENT) return {};
  return "slot " + std::string(slot) + ": " + file.string() + ": " + std::strerror(errno);
}
