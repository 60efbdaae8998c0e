// One copy of the game per user: a lock only that user can take, and a way for a later copy
// to ask the first to raise its window.
#pragma once
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace platform {

// The lock is a file lock (flock) on "dicepalace.lock" in a folder that should be one only
// its user can write in (userLockFolders): no other user can take it or hold it. Beside it,
// the first copy listens on the socket "dicepalace.sock"; a later copy connects there and
// asks it to raise its window. Each side checks the other's credentials, so a socket of
// another user's is never taken for the game.
class CopyLock {
 public:
  enum class Outcome {
    First,           // this copy holds the lock
    OtherRaised,     // another copy holds it and raised its window
    OtherNotRaised,  // another copy holds it but did not answer
  };

  // The lock is taken in the first of `folders` where it can be made; `raise` runs on the
  // listener's thread when a later copy asks, true when the window will be raised.
  CopyLock(std::vector<std::filesystem::path> folders, std::function<bool()> raise)
      : folders_(std::move(folders)), raise_(std::move(raise)) {}
  ~CopyLock();
  CopyLock(const CopyLock&) = delete;
  CopyLock& operator=(const CopyLock&) = delete;

  // Takes the lock, or finds the copy that holds it. A folder where no lock can be made (a
  // read-only folder, a link or anything but a file of this user's at the lock's name) is
  // passed over for the next, saying so in one line on standard error; where none is left,
  // the answer is First, saying that another copy may run beside this one: the game is never
  // kept from starting by its lock. Once First, it stays First.
  Outcome take();
  bool held() const { return lockFile_ >= 0; }
  // The folder the lock was taken in, or found held in; empty before.
  const std::filesystem::path& folder() const { return folder_; }

 private:
  void listen();

  std::vector<std::filesystem::path> folders_;
  std::filesystem::path folder_;
  std::function<bool()> raise_;
  int lockFile_ = -1;
  int socket_ = -1;
  std::thread listener_;
};

}  // namespace platform
