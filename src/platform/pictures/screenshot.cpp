// Screenshots: a fresh file named by the time, written whole or not at all.
#include "platform/pictures/screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>

#include "platform/pictures/png_encoder.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int kLastSuffix = 999;

std::string failure(const fs::path& where, int error) { return where.string() + ": " + std::strerror(error); }

// Makes `folder` and every missing folder above it, each 0755; 0, or the errno of the first
// on the way that is not a folder or could not be made, named in `failed`.
int makeFolders(const fs::path& folder, fs::path& failed) {
  fs::path at;
  for (const fs::path& part : folder) {
    at /= part;
    struct stat st {};
    if (::stat(at.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      failed = at;
      return ENOTDIR;
    }
    // Made meanwhile by another: fine if it is a folder, which opening it checks.
    if (errno != ENOENT || (::mkdir(at.c_str(), 0755) != 0 && errno != EEXIST)) {
      failed = at;
      return errno;
    }
  }
  return 0;
}

// "dicepalace-2024-03-05-161509", from the local time of `seconds`.
std::string baseName(std::int64_t seconds) {
  const std::time_t t = std::time_t(seconds);
  std::tm local{};
  char text[64] = "dicepalace";
  if (::localtime_r(&t, &local)) std::strftime(text, sizeof text, "dicepalace-%Y-%m-%d-%H%M%S", &local);
  return text;
}

int writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    data += n;
    size -= std::size_t(n);
  }
  return 0;
}

}  // namespace

ScreenshotResult saveScreenshot(const Surface& picture, int scale, const fs::path& picturesFolder,
                                std::int64_t nowSeconds) {
  if (picturesFolder.empty()) return {.error = "the desktop has no pictures folder (no home folder is set)"};
  const fs::path folderPath = picturesFolder / "dicepalace";
  std::string png;
  try {
    png = encodePng(picture, scale);
  } catch (const std::exception& e) {
    return {.error = e.what()};
  }
  if (png.empty()) return {.error = "the picture has no pixels"};

  fs::path failedFolder;
  if (const int e = makeFolders(folderPath, failedFolder)) return {.error = failure(failedFolder, e)};
  const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return {.error = failure(folderPath, errno)};

  const std::string base = baseName(nowSeconds);
  std::string name;
  int fd = -1;
  for (int n = 1; fd < 0 && n <= kLastSuffix; ++n) {
    name = base + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".png";
    fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  const fs::path file = folderPath / name;
  if (fd < 0) {
    const int e = errno;
    ::close(folder);
    return {.error = failure(file, e)};
  }
  int error = writeAll(fd, png.data(), png.size());
  if (!error && ::fsync(fd) != 0) error = errno;
  // A failed close is a failed write (NFS reports some there).
  if (::close(fd) != 0 && !error) error = errno;
  if (error) {
    ::unlinkat(folder, name.c_str(), 0);
    ::close(folder);
    return {.error = failure(file, error)};
  }
  // The new name outlasts a power cut; a file system that cannot sync a folder has no more to give.
  ::fsync(folder);
  ::close(folder);
  return {.file = file};
}

}  // namespace platform
