// The window's two periodic timers.
#pragma once
#include <cstdint>

namespace platform {

enum class TimerId { total = 0, midiw = 1 };

// Two periodic timers on the host's clock (milliseconds). Like the original platform's timers
// the game was written for they never fire more often than every kMinimumInterval ms, whatever shorter
// interval is asked, and they keep their period against absolute deadlines: a late tick does
// not push the next one back. Setting an interval restarts that timer's period from now.
// A host drives them: it asks for the next deadline, waits for it, and fires.
class Timers {
 public:
  static constexpr int kMinimumInterval = 10;

  // Asked interval (as the game set it) and the period actually used.
  void setInterval(TimerId id, int ms);
  int interval(TimerId id) const { return timer(id).asked; }
  int period(TimerId id) const { return timer(id).period; }
  void setEnabled(TimerId id, bool on);
  bool enabled(TimerId id) const { return timer(id).enabled; }

  std::int64_t now() const { return now_; }
  // The earliest deadline of an enabled timer, or -1 when none is enabled.
  std::int64_t nextDeadline() const;
  // The same, leaving out timer `id` (-1 when no other timer runs).
  std::int64_t nextDeadlineBut(TimerId id) const;
  // Moves the clock to `t` (never backwards). A host calls this before it fires.
  void advanceTo(std::int64_t t);
  // If timer `id` is due at the current time, schedules its next deadline and returns true:
  // the host then calls its handler. At most one tick per call, even when several are
  // overdue (missed ticks are dropped, not queued).
  bool takeDue(TimerId id);
  // Moves the clock to `t`, forwards or back, and every deadline with it: each timer keeps
  // its place in its period. For a host whose clock ran ahead on its own (a replay at full
  // speed) going back to real time.
  void rebase(std::int64_t t);

 private:
  struct Timer {
    int asked = 100;
    int period = 100;
    bool enabled = false;
    std::int64_t deadline = 100;
  };
  Timer& timer(TimerId id) { return timers_[int(id)]; }
  const Timer& timer(TimerId id) const { return timers_[int(id)]; }
  Timer timers_[2];
  std::int64_t now_ = 0;
};

}  // namespace platform
