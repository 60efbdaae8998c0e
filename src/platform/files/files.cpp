// The game folder: file names in the game's form, CP932 text files, CR LF lines.
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <system_error>

namespace platform {
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string cur;
  bool pending = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      pending = false;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur.push_back(c);
      pending = true;
    }
  }
  if (pending) lines.push_back(cur);
  return lines;
}

std::optional<std::string> FieldReader::next() {
  if (pos_ >= text_.size()) return std::nullopt;
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  std::string field;
  bool quoted = pos_ < text_.size() && text_[pos_] == '"';
  if (quoted) {
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"') field.push_back(text_[pos_++]);
    if (pos_ < text_.size()) ++pos_;  // closing quote
    // Whatever stands after the closing quote up to the separator is dropped.
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
  } else {
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n')
      field.push_back(text_[pos_++]);
  }
  if (pos_ < text_.size()) {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return field;
}

double leadingNumber(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  std::string digits;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) digits.push_back(field[i++]);
  bool any = false, point = false;
  for (; i < field.size(); ++i) {
    char c = field[i];
    if (c >= '0' && c <= '9') {
      digits.push_back(c);
      any = true;
    } else if (c == '.' && !point) {
      digits.push_back(c);
      point = true;
    } else {
      break;
    }
  }
  if (!any) return 0;
  return std::strtod(digits.c_str(), nullptr);
}

Message FileBytes::why() const {
  if (bytes) return {};
  if (notRegular) return {"it is not a regular file", "通常のファイルではありません。"};
  if (tooLarge)
    return {"it is larger than " + std::to_string(limit) + " bytes, more than such a file ever holds",
            "このファイルとしては大きすぎます（" + std::to_string(limit) + " バイトまで）。"};
  return systemReason(error ? error : EIO);
}

FileBytes readRegularFile(const std::filesystem::path& file, std::size_t limit) {
  FileBytes got;
  got.limit = limit;
  // Non-blocking, so that a named pipe is looked at rather than waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    got.error = errno;
    return got;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    got.error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    got.notRegular = true;
  } else if (std::uintmax_t(st.st_size) > limit) {
    got.tooLarge = true;
  } else {
    // The size is only a hint: the file may grow while it is read, so the bound holds anyway.
    // One byte more than the size leaves room for the read that finds the end, so a file that
    // stays as it is is read into the one buffer, never grown and copied.
    std::string bytes(std::size_t(st.st_size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
      if (done == bytes.size()) {
        if (done > limit) break;
        bytes.resize(std::min(limit + 1, std::max<std::size_t>(done * 2, 4096)));
      }
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        got.error = errno;
        break;
      }
      if (n == 0) break;
      done += std::size_t(n);
    }
    if (got.error == 0) {
      if (done > limit) {
        got.tooLarge = true;
      } else {
        bytes.resize(done);
        got.bytes = std::move(bytes);
      }
    }
  }
  ::close(fd);
  return got;
}

namespace {

std::filesystem::path relativeName(std::string_view gameName) {
  std::string name(gameName);
  for (char& c : name)
    if (c == '\\') c = '/';
  // "Speed." and "font\font." name files without an extension.
  if (!name.empty() && name.back() == '.') name.pop_back();
  return name;
}

// The overlay's subfolders appear as the game writes into them. An error text naming the
// folder that could not be made, empty on success.
std::string makeParent(const std::filesystem::path& target, const std::filesystem::path& overlay) {
  if (overlay.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  if (!ec) return {};
  const int error = ec.value() ? ec.value() : EIO;
  // The first folder on the way that is missing is the one that could not be made.
  std::filesystem::path folder = target.parent_path();
  while (folder.has_parent_path() && folder.parent_path() != folder &&
         !std::filesystem::exists(folder.parent_path(), ec))
    folder = folder.parent_path();
  return folder.string() + ": " + std::strerror(error);
}

// The overlay's subfolders go again once they hold nothing: the player's folder keeps no
// empty midi folder after the music's copy is gone.
void dropEmptyParent(const std::filesystem::path& target, const std::filesystem::path& overlay) {
  if (overlay.empty() || target.parent_path() == overlay) return;
  ::rmdir(target.parent_path().c_str());  // fails, as it should, while anything is there
}

std::string outside(std::string_view gameName) {
  return std::string(gameName) + ": " + "the name leads outside the game folder";
}

// Writes all of `size` bytes; 0, or the errno of the write that failed.
int writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= std::size_t(n);
  }
  return 0;
}

// Why filling a temporary failed: an errno, and whether it was the source's (a copy's
// source that could not be read) rather than the temporary's.
struct FillFailure {
  int error = 0;
  bool source = false;
};

// A fresh name for a temporary beside `name`: ".NAME.XXXXXX", six letters or digits drawn
// anew for each call, in each process. Hidden, and no name the game reads.
std::string temporaryName(const std::string& name, unsigned attempt) {
  static std::atomic<std::uint64_t> calls{0};
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t x = (std::uint64_t(::getpid()) << 40) ^ std::uint64_t(now.tv_nsec) ^ (std::uint64_t(now.tv_sec) << 20) ^
                    (calls++ * 0x9E3779B97F4A7C15ull) ^ attempt;
  // splitmix64's finaliser spreads the few bits that change over all of them.
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // The name's own part is cut so that the whole stays within a file name's 255 bytes.
  std::string temp = "." + name.substr(0, 240) + ".";
  for (int i = 0; i < 6; ++i, x /= 62) temp += kLetters[x % 62];
  return temp;
}

// Replaces `target` with what `fill` writes into a new file beside it: a temporary of its
// own making (O_EXCL, so nothing planted under any name is followed, reused or truncated),
// synced, renamed over the target, and the folder synced so that the rename outlasts a power
// cut. The old file stays whole until the rename; on any failure the temporary goes again.
// A link at the target itself is replaced by the new file, its own target left as it was:
// rename works on names, never through them.
FillFailure replaceThroughTemporary(const std::filesystem::path& target, const std::function<FillFailure(int)>& fill) {
  const std::filesystem::path folderPath = target.has_parent_path() ? target.parent_path() : ".";
  const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return {errno, false};
  const std::string name = target.filename().string();
  std::string temp;
  int fd = -1;
  // Another file may hold a name chosen, by chance or planted: the next name is tried.
  for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = temporaryName(name, attempt);
    fd = ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int error = errno;
    ::close(folder);
    return {error, false};
  }
  FillFailure failed = fill(fd);
  if (!failed.error && ::fsync(fd) != 0) failed = {errno, false};
  // The file is closed whatever failed; a failed close is a failed write (NFS says so there).
  if (::close(fd) != 0 && !failed.error) failed = {errno, false};
  if (!failed.error && ::renameat(folder, temp.c_str(), folder, name.c_str()) != 0) failed = {errno, false};
  if (failed.error) {
    ::unlinkat(folder, temp.c_str(), 0);
  } else if (::fsync(folder) != 0 && errno != EINVAL) {
    // The new file is in place but may not outlast a power cut; a file system that cannot
    // sync a folder (EINVAL) has nothing more to give.
    failed = {errno, false};
  }
  ::close(folder);
  return failed;
}

}  // namespace

std::filesystem::path GameFolder::map(std::string_view gameName) const {
  const std::filesystem::path name = relativeName(gameName);
  if (!overlay_.empty()) {
    std::error_code ec;
    std::filesystem::path over = overlay_ / name;
    if (std::filesystem::exists(over, ec)) return over;
  }
  return root_ / name;
}

std::filesystem::path GameFolder::mapForWriting(std::string_view gameName) const {
  return (overlay_.empty() ? root_ : overlay_) / relativeName(gameName);
}

bool GameFolder::staysInside(std::string_view gameName) {
  const std::filesystem::path name = relativeName(gameName);
  if (name.empty() || name.is_absolute() || name.has_root_name() || name.has_root_directory()) return false;
  for (const std::filesystem::path& part : name)
    if (part.empty() || part == ".." || part == ".") return false;
  return true;
}

bool GameFolder::exists(std::string_view gameName) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(map(gameName), ec);
}

FileBytes GameFolder::read(std::string_view gameName, std::size_t limit) const {
  return readRegularFile(map(gameName), limit);
}

std::string GameFolder::writeBytesAtomically(std::string_view gameName, std::string_view bytes) const {
  if (!staysInside(gameName)) return outside(gameName);
  const std::filesystem::path target = mapForWriting(gameName);
  if (std::string error = makeParent(target, overlay_); !error.empty()) return error;
  const FillFailure failed = replaceThroughTemporary(target, [bytes](int fd) {
    return FillFailure{writeAll(fd, bytes.data(), bytes.size()), false};
  });
  return failed.error ? target.string() + ": " + std::strerror(failed.error) : std::string();
}

std::string GameFolder::copy(std::string_view from, std::string_view to, bool* sourceFailed) const {
  if (sourceFailed) *sourceFailed = false;
  if (!staysInside(from)) return outside(from);
  if (!staysInside(to)) return outside(to);
  const std::filesystem::path source = map(from), target = mapForWriting(to);
  const auto failSource = [&](int error) {
    if (sourceFailed) *sourceFailed = true;
    return source.string() + ": " + std::strerror(error);
  };
  // A link is followed to the piece it names (a replay's folder holds links to the data);
  // a named pipe is looked at rather than waited on.
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (in < 0) return failSource(errno);
  struct stat st {};
  const int statError = ::fstat(in, &st) != 0 ? errno : 0;
  if (statError || !S_ISREG(st.st_mode)) {
    ::close(in);
    if (statError) return failSource(statError);
    if (sourceFailed) *sourceFailed = true;
    return source.string() + ": it is not a regular file";
  }
  if (std::string error = makeParent(target, overlay_); !error.empty()) {
    ::close(in);
    return error;
  }
  // A signal that lands during a read or write (a profiler's or a watchdog's timer) is no
  // fault of the files: the call is made again.
  const FillFailure failed = replaceThroughTemporary(target, [in](int out) {
    std::vector<char> buffer(std::size_t(64) << 10);
    for (;;) {
      const ssize_t n = ::read(in, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return FillFailure{errno, true};
      if (n == 0) return FillFailure{};
      if (const int e = writeAll(out, buffer.data(), std::size_t(n))) return FillFailure{e, false};
    }
  });
  ::close(in);
  if (!failed.error) return {};
  dropEmptyParent(target, overlay_);
  if (failed.source) return failSource(failed.error);
  return target.string() + ": " + std::strerror(failed.error);
}

int GameFolder::remove(std::string_view gameName) const {
  if (!staysInside(gameName)) return -1;
  const std::filesystem::path p = mapForWriting(gameName);
  if (::unlink(p.c_str()) == 0) {
    dropEmptyParent(p, overlay_);
    return 0;
  }
  // A name through something that is no folder names no file either.
  return errno == ENOENT || errno == ENOTDIR ? 1 : -1;
}

std::string joinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

}  // namespace platform
