// One copy of the game per user: a lock only that user can take, and a way for a later copy
// to ask the first to raise its window.
#pragma once
#include <filesystem>
#include <functional>
#include <thread>

namespace platform {

// The lock is a file lock (flock) on "dicepalace.lock" in `folder`, which should be one only
// its user can write in (userLockFolder): no other user can take it or hold it. Beside it,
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

  // `raise` runs on the listener's thread when a later copy asks; true when the window will
  // be raised.
  CopyLock(std::filesystem::path folder, std::function<bool()> raise)
      : folder_(std::move(folder)), raise_(std::move(raise)) {}
  ~CopyLock();
  CopyLock(const CopyLock&) = delete;
  CopyLock& operator=(const CopyLock&) = delete;

  // Takes the lock, or finds the copy that holds it. A folder where no lock can be made
  // (none, read-only) gives First: the game is never kept from starting by its lock. Once
  // First, it stays First.
  Outcome take();
  bool held() const { return lockFile_ >= 0; }

 private:
  void listen();

  std::filesystem::path folder_;
  std::function<bool()> raise_;
  int lockFile_ = -1;
  int socket_ = -1;
  std::thread listener_;
};

}  // namespace platform
