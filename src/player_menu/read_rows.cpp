// The rows read: their file's text form, read at start and written as rows are read.
#include "player_menu/read_rows.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/files/files.h"
#include "platform/files/text_codec.h"

namespace {

constexpr std::string_view kVersionWord = "dicepalace-read-rows";
// Text, compared as it stands after trimming.
constexpr std::string_view kVersion = "1";

// Only space and tab count as blanks, both here and in a key's ends.
bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The length of the UTF-8 sequence at the start of `s` when it is one well-formed code point
// that is not a control character; 0 otherwise. `control` tells the two failures apart.
std::size_t printableCodePoint(std::string_view s, bool& control) {
  // Cleared first, so a malformed sequence reports control false.
  control = false;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  // For ASCII, the C0 controls and DEL are controls; every other byte is a one-byte code point.
  if (lead < 0x80) {
    control = lead < 0x20 || lead == 0x7F;
    return control ? 0 : 1;
  }
  std::size_t length = 0;
  char32_t cp = 0;
  // Starting at 0xC2 leaves out 0xC0 and 0xC1, which could only begin overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    // A continuation byte as lead, 0xC0, 0xC1 or 0xF5 and above.
    return 0;
  }
  // A sequence cut off by the end of the key.
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    // Each following byte must be 10xxxxxx, and its low six bits are added to the code point.
    if ((byte(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
  if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  // The C1 controls: for example, bytes C2 85 give U+0085 and are refused as a control.
  control = cp >= 0x80 && cp <= 0x9F;
  return control ? 0 : length;
}

// Returns std::nullopt_t, which converts to the optional set parseReadRows returns.
std::nullopt_t refuse(std::string* why, std::size_t line, const std::string& what) {
  if (why) *why = "line " + std::to_string(line) + ": " + what;
  return std::nullopt;
}

}  // namespace

bool validReadRowKey(std::string_view key, std::string* why) {
  const auto fail = [&](const std::string& what) {
    if (why) *why = what;
    return false;
  };
  if (key.empty()) return fail("an empty key");
  if (key.size() > kReadRowsKeyLimit)
    return fail("a key of " + std::to_string(key.size()) + " bytes, longer than " + std::to_string(kReadRowsKeyLimit));
  // Walks the key one whole code point at a time.
  for (std::size_t i = 0; i < key.size();) {
    bool control = false;
    const std::size_t n = printableCodePoint(key.substr(i), control);
    if (n == 0)
      return fail(std::string(control ? "a control character in" : "bytes that are not UTF-8 in") + " \"" +
                  platform::printable(key) + "\"");
    i += n;
  }
  // Checked after the UTF-8 scan, so the key's first and last bytes are whole characters.
  // parseReadRows trims every line, so a key with blanks around it would not read back the same.
  if (blank(key.front()) || blank(key.back())) return fail("blanks around \"" + platform::printable(key) + "\"");
  return true;
}

std::optional<std::set<std::string>> parseReadRows(std::string_view text, std::string* why) {
  std::set<std::string> keys;
  std::size_t number = 0;
  while (!text.empty()) {
    // The file is split on '\n' here. A last line without a newline is still read, and a final
    // newline adds no empty line because the loop ends on empty text.
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    // Drops the '\r' of a CRLF line ending before trimming.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trimmed(line);
    if (number == 1) {
      const std::string_view rest = line.substr(std::min(line.size(), kVersionWord.size()));
      if (line.substr(0, kVersionWord.size()) != kVersionWord || (!rest.empty() && !blank(rest.front())))
        return refuse(why, 1, "not a read-rows file (it does not start with \"dicepalace-read-rows\")");
      if (trimmed(rest) != kVersion)
        return refuse(why, 1, "version \"" + platform::printable(trimmed(rest)) + "\", this build reads version 1");
      continue;
    }
    // Blank lines are skipped only after the version line.
    if (line.empty()) continue;
    std::string wrong;
    // One bad key refuses the whole file.
    if (!validReadRowKey(line, &wrong)) return refuse(why, number, wrong);
    // Only a newly inserted key counts toward the limit, so duplicates pass; the first new key
    // past kReadRowsCountLimit refuses the file.
    if (keys.emplace(line).second && keys.size() > kReadRowsCountLimit)
      return refuse(why, number, "more than " + std::to_string(kReadRowsCountLimit) + " keys");
  }
  // number is 0 only for empty text.
  if (number == 0) return refuse(why, 1, "empty, no version line");
  return keys;
}

// The set is sorted, so the file lists keys in byte order. The reserve below is sized to the exact
// length.
std::string formatReadRows(const std::set<std::string>& keys) {
  std::string out;
  // The word, a space, the version and a newline, then each key with its newline.
  std::size_t size = kVersionWord.size() + 1 + kVersion.size() + 1;
  for (const std::string& key : keys) size += key.size() + 1;
  out.reserve(size);
  out.append(kVersionWord).append(" ").append(kVersion).push_back('\n');
  for (const std::string& key : keys) out.append(key).push_back('\n');
  return out;
}

ReadRows::ReadRows(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (folder_.empty()) return;
  const std::filesystem::path file = folder_ / kReadRowsFile;
  const platform::FileBytes read = platform::readRegularFile(file, kReadRowsFileLimit);
  std::string why;
  if (!read.bytes) {
    // No file yet: the first run.
    if (read.error == ENOENT) return;
    why = read.why().english;
  } else if (std::optional<std::set<std::string>> keys = parseReadRows(*read.bytes, &why)) {
    keys_ = std::move(*keys);
    return;
  }
  // On failure keys_ stays empty and the file is left alone; the next successful write replaces
  // it.
  const std::string said = "dicepalace: " + file.string() + ": " + why + "; starting with no rows read\n";
  std::fputs(said.c_str(), stderr);
}

bool ReadRows::has(std::string_view key) const { return keys_.find(std::string(key)) != keys_.end(); }

// Throws std::invalid_argument for a key the file could not hold. Returns false for a key already
// present, and for a new key once the set is full.
bool ReadRows::add(std::string key) {
  std::string why;
  if (!validReadRowKey(key, &why)) throw std::invalid_argument("read rows: " + why);
  if (keys_.size() >= kReadRowsCountLimit && !keys_.contains(key)) return false;
  if (!keys_.insert(std::move(key)).second) return false;
  // Without a folder nothing is ever to be written.
  unwritten_ = !folder_.empty();
  return true;
}

void ReadRows::keep(std::int64_t nowMs) {
  if (!unwritten_) return;
  // The difference as unsigned: no overflow whatever the two times are.
  if (lastAttemptMs_ && nowMs >= *lastAttemptMs_ &&
      static_cast<std::uint64_t>(nowMs) - static_cast<std::uint64_t>(*lastAttemptMs_) <
          static_cast<std::uint64_t>(kKeepIntervalMs))
    return;
  // The attempt is recorded before writing, so a write that fails is retried no sooner than one
  // interval later.
  lastAttemptMs_ = nowMs;
  write();
}

// Writes at once, whatever the interval.
void ReadRows::flush() {
  if (unwritten_) write();
}

void ReadRows::write() {
  // No folder is no place at all, not the current folder.
  if (folder_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::string error = platform::GameFolder(folder_).writeBytesAtomically(kReadRowsFile, formatReadRows(keys_));
  if (error.empty()) {
    // Clearing failureTold_ lets a later failure be told again.
    unwritten_ = false;
    failureTold_ = false;
    return;
  }
  // The rows stay in memory; the next keep or flush tries again.
  if (failureTold_) return;
  // Only the first of a run of failures is told.
  failureTold_ = true;
  const std::string said = "dicepalace: " + error + "; the rows read are kept until it can be written\n";
  std::fputs(said.c_str(), stderr);
}
