// Fuzz target: the journal reader on any bytes, and the writer's text of what it accepts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/journal/journal.h"
#include "session/replay.h"

namespace {

bool sameJournal(const platform::Journal& a, const platform::Journal& b) {
  return a.seed == b.seed && a.silentMedia == b.silentMedia && a.files == b.files && a.events == b.events &&
         a.endTick == b.endTick;
}

bool tickInRange(std::int64_t tick) { return tick >= 0 && tick <= platform::Journal::kLatestTick; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::Journal;
  using platform::JournalEvent;
  platform::Journal journal;
  try {
    journal = parseGameJournal(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const platform::JournalError&) {
    return 0;  // refused with a message: what a bad journal should get
  }

  // Only the setting files by their exact names reach restoreJournalFiles.
  for (const auto& [name, bytes] : journal.files)
    if (name != "Speed." && name != "fontcfg.txt") __builtin_trap();
  // The player walks the events in order and never waits past a week.
  std::int64_t previous = 0;
  for (const JournalEvent& e : journal.events) {
    if (!tickInRange(e.tick) || e.tick < previous) __builtin_trap();
    if (e.kind == JournalEvent::Wheel && (e.a > Journal::kMostWheelNotches || e.a < -Journal::kMostWheelNotches))
      __builtin_trap();
    previous = e.tick;
  }
  if (journal.endTick && (!tickInRange(*journal.endTick) || *journal.endTick < previous)) __builtin_trap();
  if (!tickInRange(journal.lastTick())) __builtin_trap();

  // What the recorder would write of it reads back as the same journal.
  const std::string text = platform::formatJournal(journal);
  try {
    if (!sameJournal(parseGameJournal(text), journal)) __builtin_trap();
  } catch (const platform::JournalError&) {
    __builtin_trap();
  }
  return 0;
}
