// One copy of the game per user: the lock file and the socket that raises the first copy.
#include "platform/host/copy_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace platform {

namespace {

std::optional<sockaddr_un> socketAddress(const std::filesystem::path& folder, socklen_t& len) {
  const std::string path = (folder / "dicepalace.sock").string();
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return std::nullopt;  // the copies just do not meet
  std::memcpy(addr.sun_path, path.data(), path.size());
  len = socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + 1);
  return addr;
}

// True when the process at the other end of `fd` runs as this user.
bool peerIsThisUser(int fd) {
  ucred peer{};
  socklen_t len = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) == 0 && peer.uid == ::getuid();
}

// Asks the copy that holds the lock to raise its window; true when it answered.
bool askRunningCopyToRaise(const std::filesystem::path& folder) {
  socklen_t len = 0;
  const std::optional<sockaddr_un> addr = socketAddress(folder, len);
  if (!addr) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  timeval timeout{2, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  bool answered = false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&*addr), len) == 0 && peerIsThisUser(fd) &&
      ::write(fd, "raise\n", 6) == 6) {
    char reply[8] = {};
    answered = ::read(fd, reply, sizeof reply - 1) >= 2 && std::strncmp(reply, "ok", 2) == 0;
  }
  ::close(fd);
  return answered;
}

}  // namespace

CopyLock::~CopyLock() {
  if (socket_ >= 0) {
    // Wakes the listener out of accept().
    ::shutdown(socket_, SHUT_RDWR);
    if (listener_.joinable()) listener_.join();
    ::close(socket_);
    socklen_t len = 0;
    if (const std::optional<sockaddr_un> addr = socketAddress(folder_, len)) ::unlink(addr->sun_path);
  }
  if (lockFile_ >= 0) ::close(lockFile_);  // and the lock goes with it
}

CopyLock::Outcome CopyLock::take() {
  if (lockFile_ >= 0) return Outcome::First;
  std::string passedOver;  // "FILE: why" of each folder the lock could not be made in
  for (const std::filesystem::path& folder : folders_) {
    if (folder.empty()) continue;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / "dicepalace.lock";
    const auto passOver = [&](const std::string& why) {
      passedOver += (passedOver.empty() ? "" : "; ") + file.string() + ": " + why;
    };
    // Never through a link: the lock is a file of this user's, in this folder.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0) {
      passOver(errno == ELOOP ? "it is a link" : std::strerror(errno));
      continue;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
      ::close(fd);
      passOver("it is not a file of this user's");
      continue;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      if (error != EWOULDBLOCK) {
        passOver(std::strerror(error));
        continue;
      }
      folder_ = folder;
      return askRunningCopyToRaise(folder) ? Outcome::OtherRaised : Outcome::OtherNotRaised;
    }
    if (!passedOver.empty())
      std::fprintf(stderr, "dicepalace: %s; the one-copy lock is taken in %s instead\n", passedOver.c_str(),
                   folder.c_str());
    folder_ = folder;
    lockFile_ = fd;
    listen();
    return Outcome::First;
  }
  if (!passedOver.empty())
    std::fprintf(stderr, "dicepalace: %s; the game runs without its one-copy lock, so another copy may run beside it\n",
                 passedOver.c_str());
  return Outcome::First;
}

void CopyLock::listen() {
  socklen_t len = 0;
  const std::optional<sockaddr_un> addr = socketAddress(folder_, len);
  if (!addr) return;
  // Whatever socket is left there belonged to a copy that ended: the lock says so.
  ::unlink(addr->sun_path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&*addr), len) != 0 || ::listen(fd, 4) != 0) {
    ::close(fd);
    return;
  }
  ::chmod(addr->sun_path, 0600);
  socket_ = fd;
  listener_ = std::thread([fd, raise = raise_] {
    for (;;) {
      const int client = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        return;  // shut down
      }
      timeval timeout{1, 0};
      ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
      char request[16] = {};
      if (peerIsThisUser(client) && ::read(client, request, sizeof request - 1) > 0 &&
          std::strncmp(request, "raise", 5) == 0 && raise && raise())
        (void)!::write(client, "ok\n", 3);
      ::close(client);
    }
  });
}

}  // namespace platform
