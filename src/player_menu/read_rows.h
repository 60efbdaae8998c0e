// The dialogue rows the player has read, kept per user so that any play, in any language, may skip them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// The file in the user data folder, beside the saves folder.
inline constexpr const char* kReadRowsFile = "read-rows";
// A key is the game's own name for a row ("scene 3, row 12", the translations' msgctxt) or a
// mark ("staff roll seen"): at most this many bytes.
inline constexpr std::size_t kReadRowsKeyLimit = 64;
// More keys than the game will ever have; a file claiming more is not ours.
inline constexpr std::size_t kReadRowsCountLimit = 100'000;
// The largest file the writer makes (the version line, then every key at its longest on a
// line of its own) fits with room to spare.
inline constexpr std::size_t kReadRowsFileLimit = std::size_t(8) << 20;
static_assert(kReadRowsFileLimit > 32 + kReadRowsCountLimit * (kReadRowsKeyLimit + 1));

// Whether `key` may be kept: 1 to 64 bytes of UTF-8 (no overlong form, no surrogate), no
// control character (C0, DEL, C1), no blank at its start or end (blanks there are not seen
// in the file). Else false, with the reason in `why` ("a key of 70 bytes, longer than 64").
bool validReadRowKey(std::string_view key, std::string* why = nullptr);

// The text form: the line "dicepalace-read-rows 1", then one key a line, sorted, LF line ends.
// The reader skips blank lines, takes blanks around a key off and takes a key given twice
// once; a CR before an LF is let through. Anything else refuses the whole file, saying why in
// one line naming the line ("line 4: a key of 70 bytes, longer than 64"): a wrong or missing
// version line, a key that validReadRowKey refuses, more than kReadRowsCountLimit keys.
std::optional<std::set<std::string>> parseReadRows(std::string_view text, std::string* why = nullptr);
// The text form of `keys`, each of which validReadRowKey takes; parseReadRows reads it back
// as the same set.
std::string formatReadRows(const std::set<std::string>& keys);

// The rows read, as the user's file keeps them. Nothing here reads a clock: the caller gives
// the time to keep() in milliseconds of any steady count.
class ReadRows {
 public:
  // Reads `folder`/read-rows. A missing file starts with no row read, silently; one that
  // cannot be read or is damaged starts with none and says so in one line on standard error
  // ("dicepalace: FILE: WHY; starting with no rows read"), and stays as it is until a row is
  // added. An empty `folder` (tests, replays of journals) keeps the rows in memory alone and
  // reads and writes nothing.
  explicit ReadRows(std::filesystem::path folder);

  bool has(std::string_view key) const;
  // True when `key` was not there yet. A key that validReadRowKey refuses is the game's
  // fault: std::invalid_argument. Once kReadRowsCountLimit keys are kept, a new one is not
  // taken (false), so that the file is always one the reader takes.
  bool add(std::string key);
  const std::set<std::string>& keys() const { return keys_; }

  // Writes the file when a key was added since the last write and the last attempt to write
  // lies at least kKeepIntervalMs before `nowMs` (a time before it, a clock set back, counts
  // as long enough). Call it as often as rows are shown: it costs nothing in between.
  void keep(std::int64_t nowMs);
  // Writes the file when a key was added since the last write, whatever the time: on quitting.
  void flush();
  // Whether keys were added that the file does not hold yet.
  bool unwritten() const { return unwritten_; }

  static constexpr std::int64_t kKeepIntervalMs = 1000;

 private:
  void write();

  std::filesystem::path folder_;
  std::set<std::string> keys_;
  bool unwritten_ = false;
  std::optional<std::int64_t> lastAttemptMs_;
  // A failed write is told once, until a write succeeds again.
  bool failureTold_ = false;
};
