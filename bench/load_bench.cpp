// Loading a save in the player's menu: the save's journal replayed at full speed in the
// running game's place, on the same host, and checked. The save is a recorded story (start-up,
// the opening, the challenge, two duels); the figure is the load's time and how many times
// faster than the game time the journal holds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "frame/ids.h"
#include "platform/audio/media_recording.h"
#include "platform/host/headless_host.h"
#include "session/replay.h"
#include "session/session.h"

namespace {

const std::filesystem::path kJournal = std::filesystem::path(JOURNALS_DIR) / "story-lost-twice.journal";

void loadSave(benchmark::State& state) {
  // A save holds the journal up to its moment: without the window's close at the end.
  platform::Journal journal = readJournalFile(kJournal);
  journal.endTick = journal.lastTick();
  std::erase_if(journal.events,
                [](const platform::JournalEvent& e) { return e.kind == platform::JournalEvent::Close; });
  ScratchFolder folder(GAME_DIR);
  std::uint64_t fingerprint = 0;
  {
    HeadlessReplay replay(journal, folder.path());
    replay.run();
    fingerprint = session::stateFingerprint(replay.game.state, journal.lastTick());
  }
  platform::HeadlessHost host(folder.path(),
                              std::make_unique<session::SessionMedia>(std::make_unique<platform::RecordingMedia>()));
  session::Session session(host, static_cast<session::SessionMedia&>(host.media()), 1);
  host.start(session);
  host.ticks(20);
  double wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::string refused = session.loadJournal(journal, fingerprint);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!refused.empty()) throw std::runtime_error("the load was refused: " + refused);
    state.SetIterationTime(seconds);
    wall += seconds;
  }
  const double gameSeconds = double(journal.lastTick()) * kTickMs / 1000.0;
  state.counters["game_seconds"] = gameSeconds;
  state.counters["times_real_time"] = gameSeconds * double(state.iterations()) / wall;
}
BENCHMARK(loadSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
