// The game folder: file names in the game's form, CP932 text files, CR LF lines.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/text_codec.h"
#include "platform/message.h"

namespace platform {

// Lines of a text, split at CR LF, LF or CR; a final line break adds no empty line.
std::vector<std::string> splitLines(std::string_view text);

// Reads comma-or-line separated fields: a field ends at a comma or at the end of a line,
// leading blanks are skipped, and a field in double quotes may hold commas (the quotes are
// removed). next() gives nothing once the text is used up.
class FieldReader {
 public:
  explicit FieldReader(std::string text) : text_(std::move(text)) {}
  std::optional<std::string> next();

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

// The number at the start of a field, as the game reads numbers: leading blanks skipped, an
// optional sign, digits and one decimal point; 0 when the field does not start with a number.
double leadingNumber(std::string_view field);

// A whole file, read with a bound fitted to what it holds.
struct FileBytes {
  std::optional<std::string> bytes;  // the whole file, when it could be read
  int error = 0;                     // errno of a failed open or read (ENOENT: absent)
  bool notRegular = false;           // a folder, a device or a pipe
  bool tooLarge = false;             // longer than the bound
  std::size_t limit = 0;             // the bound it was read with
  // Why it could not be read, in both languages; empty when it was.
  Message why() const;
};

// Reads a regular file whole, never more than `limit` bytes: a folder, a device or a named
// pipe is refused without waiting on it (a link is followed to what it names), and a longer
// file is refused without reading past the bound.
FileBytes readRegularFile(const std::filesystem::path& file, std::size_t limit);

// The folder the game's files live in. Game file names use backslashes and are relative to
// it ("font\word_t."); a final point names a file without an extension.
//
// A game folder that cannot be written to may have a writable folder laid over it: then
// everything the game writes, copies or removes goes there, under the same relative name,
// and a file that exists there is read in preference to the game folder's own.
class GameFolder {
 public:
  GameFolder() = default;
  explicit GameFolder(std::filesystem::path root) : root_(std::move(root)) {}
  GameFolder(std::filesystem::path root, std::filesystem::path overlay)
      : root_(std::move(root)), overlay_(std::move(overlay)) {}
  const std::filesystem::path& root() const { return root_; }
  // Empty when there is none.
  const std::filesystem::path& overlay() const { return overlay_; }
  // Where a file is read from.
  std::filesystem::path map(std::string_view gameName) const;
  // Where a file is written, copied to or removed.
  std::filesystem::path mapForWriting(std::string_view gameName) const;

  // True when there is a file to read where map() puts it.
  bool exists(std::string_view gameName) const;
  // The whole file, at most `limit` bytes of a regular file (see readRegularFile).
  FileBytes read(std::string_view gameName, std::size_t limit) const;
  // The same, only the bytes: nothing when the file cannot be read or is past the bound.
  std::optional<std::string> readBytes(std::string_view gameName, std::size_t limit) const {
    return read(gameName, limit).bytes;
  }
  // A name that stays inside the folder: relative, with no ".." and no empty part. Every
  // write, copy and removal refuses any other name.
  static bool staysInside(std::string_view gameName);
  // Writes bytes through a temporary file of its own in the same folder (".NAME.XXXXXX",
  // made anew: whatever lies under any other name, "NAME.new" included, is left alone and
  // never written through), synced, then renamed over the old one, so the old content
  // survives any failure and no temporary stays behind; the folder is synced after the
  // rename. A link at the target is replaced, not written through. Returns an error text
  // naming the file (or the folder that could not be made), empty on success; only a failed
  // sync of the folder is reported with the new content already in place.
  std::string writeBytesAtomically(std::string_view gameName, std::string_view bytes) const;
  // Copies a file the same way (a link at the source is followed, one at the target is
  // replaced); error text naming the file that failed, empty on success. `sourceFailed`,
  // when given, tells a source that cannot be read (missing, unreadable, not a regular file)
  // from a copy that cannot be written (a full disk, a folder that cannot be written).
  std::string copy(std::string_view fromGameName, std::string_view toGameName, bool* sourceFailed = nullptr) const;
  // Deletes a file: 0 done, 1 absent (a folder on the way that is missing or no folder
  // included), -1 failed for another reason.
  int remove(std::string_view gameName) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path overlay_;
};

// Joins lines with CR LF after each, as the original platform's line writer did.
std::string joinCrLf(const std::vector<std::string>& lines);

}  // namespace platform
