// Loading a hostile save in the player's menu: journals crafted to make the most work the
// reader lets through (the most paints, pointer moves, keys, the latest tick) and a real one
// whose fingerprint is wrong, so that it is refused only at its end. Each is read, then
// replayed in the window's slices of 25 ms; the figures are the whole time to its load or
// refusal and the longest the window's thread was kept from its events (the reading, the
// start-up, or one slice).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include "platform/audio/media_recording.h"
#include "platform/host/headless_host.h"
#include "session/replay.h"
#include "session/session.h"

namespace {

using platform::Journal;
using platform::JournalEvent;
using Clock = std::chrono::steady_clock;

Journal recorded(const char* name) {
  return readJournalFile(std::filesystem::path(JOURNALS_DIR) / (std::string(name) + ".journal"));
}

// A save's journal: what the recording holds up to its end, without the window's close.
Journal asSave(Journal j) {
  std::erase_if(j.events, [](const JournalEvent& e) { return e.kind == JournalEvent::Close; });
  j.endTick = j.lastTick();
  return j;
}

// The header of a real game (its setting files: the game starts past the setup screen) and
// `each` at the bounds' pace: as many to a tick as the reader takes, and as many in all.
Journal stream(const std::function<JournalEvent(std::int64_t n)>& each, int perTick, std::int64_t total) {
  Journal j = recorded("story-lost-twice");
  j.events.clear();
  j.silentMedia = true;
  for (std::int64_t n = 0; n < total; ++n) {
    JournalEvent e = each(n);
    e.tick = 1 + n / perTick;
    j.events.push_back(e);
  }
  j.endTick = j.lastTick();
  return j;
}

Journal crafted(const std::string& kind) {
  const int perTick = Journal::kMostEventsPerTick;
  if (kind == "paints")
    return stream(
        [](std::int64_t) {
          return JournalEvent{0, JournalEvent::Paint};
        },
        perTick, Journal::kMostWork / Journal::kPaintWork);
  if (kind == "pointer")
    return stream(
        [](std::int64_t n) {
          return JournalEvent{0, JournalEvent::PointerMove, n % 2 ? 300 : 420, n % 2 ? 240 : 330};
        },
        perTick, Journal::kMostWork / Journal::kPointerWork);
  if (kind == "keys")
    return stream(
        [](std::int64_t n) {
          return JournalEvent{0, n % 2 ? JournalEvent::KeyUp : JournalEvent::KeyDown, 13};
        },
        perTick, Journal::kMostWork / Journal::kKeyWork);
  if (kind == "latest-tick") {
    Journal j = recorded("story-lost-twice");
    j.events.clear();
    j.endTick = Journal::kLatestTick;
    return j;
  }
  return asSave(recorded(kind == "late-mismatch" ? "story-twice" : kind.c_str()));
}

void hostileLoad(benchmark::State& state, const char* kind) {
  const std::string text = platform::formatJournal(crafted(kind));
  ScratchFolder folder(GAME_DIR);
  platform::HeadlessHost host(folder.path(),
                              std::make_unique<session::SessionMedia>(std::make_unique<platform::RecordingMedia>()));
  session::Session session(host, static_cast<session::SessionMedia&>(host.media()), 1);
  host.start(session);
  host.ticks(20);
  double longest = 0, whole = 0;
  std::string outcome;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto lap = start;
    auto mark = [&lap, &longest] {
      const auto now = Clock::now();
      longest = std::max(longest, std::chrono::duration<double>(now - lap).count());
      lap = now;
    };
    try {
      // The reading runs on a thread of its own, as the menu's does: the window's thread only
      // waits for it between its events.
      auto reading = std::async(std::launch::async, [&text] { return parseGameJournal(text); });
      reading.wait();
      const Journal journal = reading.get();
      lap = Clock::now();
      outcome = session.startLoad(journal, 0);
      mark();
      if (outcome.empty()) {
        for (;;) {
          const auto until = Clock::now() + std::chrono::milliseconds(25);
          const bool over = session.continueLoad([until] { return Clock::now() < until; });
          mark();
          if (over) break;
        }
        outcome = session.loadResult();
      }
    } catch (const platform::JournalError& e) {
      mark();
      outcome = e.what();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    whole = std::max(whole, seconds);
  }
  state.counters["worst_s"] = whole;
  state.counters["longest_block_ms"] = longest * 1000;
  state.counters["bytes"] = double(text.size());
  state.SetLabel(outcome.substr(0, 70));
}

}  // namespace

BENCHMARK_CAPTURE(hostileLoad, paints, "paints")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(hostileLoad, pointer, "pointer")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(hostileLoad, keys, "keys")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(hostileLoad, latest_tick, "latest-tick")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(hostileLoad, late_mismatch, "late-mismatch")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
