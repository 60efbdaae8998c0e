// The per-user folders (XDG) and where the files the game writes go.
#include "platform/files/user_folders.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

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

// The most a desktop's answer may hold: a path, with room to spare.
constexpr std::size_t kLargestDesktopAnswer = 4096;

// Reads what the child prints on `fd` until it closes its end or `deadline`; nothing when the
// deadline passes first or the child says more than kLargestDesktopAnswer.
std::optional<std::string> readAnswer(int fd, std::chrono::steady_clock::time_point deadline) {
  std::string answer;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd ready{.fd = fd, .events = POLLIN};
    const int polled = ::poll(&ready, 1, int(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return std::nullopt;
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return answer;
    answer.append(buffer, std::size_t(n));
    if (answer.size() > kLargestDesktopAnswer) return std::nullopt;
  }
}

// Waits for the child until `deadline`, then kills its group; whether it exited with 0. A
// child reaped elsewhere (SIGCHLD ignored) is taken at its word.
bool exitedWell(pid_t child, std::chrono::steady_clock::time_point deadline, bool killNow) {
  if (killNow) ::kill(-child, SIGKILL);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(child, &status, killNow ? 0 : WNOHANG);
    if (done == child) return !killNow && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return !killNow && errno == ECHILD;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(-child, SIGKILL);
      killNow = true;
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

std::string askProgram(const std::string& program, const char* kind, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&files, out[1], 1);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  // Nothing the game holds open goes with it.
  posix_spawn_file_actions_addclosefrom_np(&files, 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own group, so that a timeout kills whatever it started too; the signals as a fresh
  // program expects them.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::string name = program, asked = kind;
  char* argv[] = {name.data(), asked.data(), nullptr};
  pid_t child = -1;
  const int spawned = ::posix_spawnp(&child, name.c_str(), &files, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    return {};
  }
  std::optional<std::string> answer = readAnswer(out[0], deadline);
  ::close(out[0]);
  if (!exitedWell(child, deadline, !answer)) return {};
  if (!answer->empty() && answer->back() == '\n') answer->pop_back();
  return *answer;
}

// `p` without a trailing separator, for comparing folders: "/home/ann/" is "/home/ann".
fs::path folderName(const fs::path& p) {
  fs::path normal = p.lexically_normal();
  return normal.has_filename() || normal == normal.root_path() ? normal : normal.parent_path();
}

}  // namespace

DesktopFolderLookup desktopFolderProgram(std::string program, std::chrono::milliseconds timeout) {
  return [program = std::move(program), timeout](const char* kind) { return askProgram(program, kind, timeout); };
}

fs::path userPicturesFolder(const Environment& env, const DesktopFolderLookup& lookup) {
  if (std::optional<std::string> v = env("XDG_PICTURES_DIR"); v && fs::path(*v).is_absolute()) return *v;
  std::optional<std::string> home = env("HOME");
  if (home && !fs::path(*home).is_absolute()) home.reset();
  const std::string answer = lookup ? lookup("PICTURES") : std::string();
  if (fs::path(answer).is_absolute() && answer.find_first_of(std::string_view("\n\0", 2)) == std::string::npos &&
      (!home || folderName(answer) != folderName(*home)))
    return answer;
  if (!home) return {};
  return fs::path(*home) / "Pictures";
}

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
