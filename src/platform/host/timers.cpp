// The window's two periodic timers.
#include "platform/host/timers.h"

#include <algorithm>

namespace platform {

void Timers::setInterval(TimerId id, int ms) {
  Timer& t = timer(id);
  t.asked = ms;
  t.period = std::max(ms, kMinimumInterval);
  t.deadline = now_ + t.period;
}

void Timers::setEnabled(TimerId id, bool on) {
  Timer& t = timer(id);
  if (on && !t.enabled) t.deadline = now_ + t.period;
  t.enabled = on;
}

std::int64_t Timers::nextDeadline() const {
  std::int64_t best = -1;
  for (const Timer& t : timers_)
    if (t.enabled && (best < 0 || t.deadline < best)) best = t.deadline;
  return best;
}

std::int64_t Timers::nextDeadlineBut(TimerId id) const {
  std::int64_t best = -1;
  for (int i = 0; i < 2; ++i)
    if (TimerId(i) != id && timers_[i].enabled && (best < 0 || timers_[i].deadline < best)) best = timers_[i].deadline;
  return best;
}

void Timers::advanceTo(std::int64_t t) { now_ = std::max(now_, t); }

void Timers::rebase(std::int64_t t) {
  const std::int64_t by = t - now_;
  for (Timer& timer : timers_) timer.deadline += by;
  now_ = t;
}

bool Timers::takeDue(TimerId id) {
  Timer& t = timer(id);
  if (!t.enabled || t.deadline > now_) return false;
  // Fell behind: drop the missed ticks but stay on the grid of the period, so a late host
  // does not push every later tick back.
  t.deadline += t.period;
  if (t.deadline <= now_) t.deadline += (now_ - t.deadline) / t.period * t.period + t.period;
  return true;
}

}  // namespace platform
