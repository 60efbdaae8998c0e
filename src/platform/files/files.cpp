// The game folder: file names in the game's form, CP932 text files, CR LF lines.
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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
  std::filesystem::path temp = target;
  temp += ".new";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return temp.string() + ": " + std::strerror(errno);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string err = temp.string() + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return err;
    }
    done += std::size_t(n);
  }
  // The file is closed whichever of the two fails.
  const bool synced = ::fsync(fd) == 0;
  const int syncErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    std::string err = temp.string() + ": " + std::strerror(synced ? errno : syncErrno);
    ::unlink(temp.c_str());
    return err;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    std::string err = target.string() + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return err;
  }
  return {};
}

std::string GameFolder::copy(std::string_view from, std::string_view to) const {
  if (!staysInside(from)) return outside(from);
  if (!staysInside(to)) return outside(to);
  const std::filesystem::path source = map(from), target = mapForWriting(to);
  if (std::string error = makeParent(target, overlay_); !error.empty()) return error;
  // A signal that lands during the copy (a profiler's or a watchdog's timer) stops the
  // kernel's copy short with EINTR; that is no fault of the files, so the copy starts again.
  std::error_code ec;
  do {
    ec.clear();
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
  } while (ec == std::errc::interrupted);
  if (ec) {
    dropEmptyParent(target, overlay_);
    return source.string() + " -> " + target.string() + ": " + ec.message();
  }
  return {};
}

int GameFolder::remove(std::string_view gameName) const {
  if (!staysInside(gameName)) return -1;
  const std::filesystem::path p = mapForWriting(gameName);
  if (::unlink(p.c_str()) == 0) {
    dropEmptyParent(p, overlay_);
    return 0;
  }
  return errno == ENOENT ? 1 : -1;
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
