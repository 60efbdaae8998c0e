// Replaying a recorded game on the headless host: how many times faster than the game time
// the journal holds. Whole, as `dicepalace --replay FILE --headless` runs it (start-up
// included), and the replay alone in a process that has played it once already (pictures
// decoded, as on a second play-through).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/ids.h"
#include "player_menu/replay.h"

extern char** environ;

namespace {

const std::filesystem::path kJournal = std::filesystem::path(JOURNALS_DIR) / "story-lost-twice.journal";

// Game time in the journal, in seconds: its ticks of the game timer.
double gameSeconds(const platform::Journal& journal) { return double(journal.lastTick()) * kTickMs / 1000.0; }

void wholeReplay(benchmark::State& state) {
  const platform::Journal journal = readJournalFile(kJournal);
  const std::string program = std::string(GAME_DIR) + "/dicepalace";
  std::vector<std::string> args = {program, "--replay", kJournal.string(), "--headless"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  double wall = 0;
  for (auto _ : state) {
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ) != 0)
      throw std::runtime_error("cannot start " + program);
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&quiet);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the replay failed");
    state.SetIterationTime(seconds);
    wall += seconds;
  }
  state.counters["times_real_time"] = gameSeconds(journal) * double(state.iterations()) / wall;
}
BENCHMARK(wholeReplay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void replayAlone(benchmark::State& state) {
  const platform::Journal journal = readJournalFile(kJournal);
  ScratchFolder folder(GAME_DIR);
  {
    HeadlessReplay once(journal, folder.path());
    once.run();
  }
  double wall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessReplay replay(journal, folder.path());
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    replay.run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    wall += seconds;
  }
  state.counters["times_real_time"] = gameSeconds(journal) * double(state.iterations()) / wall;
}
BENCHMARK(replayAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
