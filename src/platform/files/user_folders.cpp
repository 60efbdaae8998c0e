// The per-user folders (XDG) and where the files the game writes go.
#include "platform/files/user_folders.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {
namespace fs = std::filesystem;

Environment processEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
  };
}

namespace {

fs::path xdgFolder(const Environment& env, const char* variable, const char* fallbackUnderHome) {
  // Relative values are to be ignored, as if unset.
  if (std::optional<std::string> v = env(variable); v && !v->empty() && fs::path(*v).is_absolute())
    return fs::path(*v) / "dicepalace";
  std::optional<std::string> home = env("HOME");
  if (!home || home->empty()) return {};
  return fs::path(*home) / fallbackUnderHome / "dicepalace";
}

// Makes and removes a scratch file in `folder`; false when either fails.
bool canWriteIn(const fs::path& folder) {
  const fs::path probe = folder / (".dicepalace-probe-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return ::unlink(probe.c_str()) == 0;
}

}  // namespace

fs::path userDataFolder(const Environment& env) { return xdgFolder(env, "XDG_DATA_HOME", ".local/share"); }

fs::path userConfigFolder(const Environment& env) { return xdgFolder(env, "XDG_CONFIG_HOME", ".config"); }

std::vector<fs::path> userLockFolders(const Environment& env) {
  std::vector<fs::path> folders;
  if (std::optional<std::string> v = env("XDG_RUNTIME_DIR"); v && !v->empty() && fs::path(*v).is_absolute()) {
    struct stat st {};
    if (::lstat(v->c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0)
      folders.emplace_back(*v);
  }
  if (fs::path config = userConfigFolder(env); !config.empty()) folders.push_back(std::move(config));
  return folders;
}

bool gameFilesWritable(const fs::path& root) {
  if (!canWriteIn(root)) return false;
  std::error_code ec;
  // The temporary music copy is made in the midi folder.
  return !fs::is_directory(root / "midi", ec) || canWriteIn(root / "midi");
}

// The install's data folder as seen from its program folder, set by CMakeLists.txt.
#ifndef DICEPALACE_DATA_FROM_PROGRAM
#error "DICEPALACE_DATA_FROM_PROGRAM (the installed data folder relative to the program's) is not defined"
#endif

fs::path programFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return fs::current_path();
  fs::path folder = base;
  SDL_free(base);
  return folder;
}

fs::path gameDataFolder(const fs::path& programFolder) {
  std::error_code ec;
  if (fs::is_directory(programFolder / "font", ec)) return programFolder;
  fs::path installed = (programFolder / DICEPALACE_DATA_FROM_PROGRAM).lexically_normal();
  // Neither: the program's own folder, which the missing-data messages then name.
  return fs::is_directory(installed / "font", ec) ? installed : programFolder;
}

GameFolder gameFolderFor(fs::path root, bool writable, fs::path userData) {
  if (writable || userData.empty()) return GameFolder(std::move(root));
  return GameFolder(std::move(root), std::move(userData));
}

}  // namespace platform
