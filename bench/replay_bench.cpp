// Replaying a recorded game on the headless host: how many times faster than the game time
// the journal holds. Whole, as `dicepalace --replay FILE --headless` runs it (start-up
// included); the replay alone in a process that has played it once already (pictures
// decoded, as on a second play-through); and the start-up alone, a journal that ends at once.
// Two journals: `story-lost-twice` (234 s of play) and `story-twice`, the story played through
// twice (904 s).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/ids.h"
#include "session/replay.h"

extern char** environ;

namespace {

std::filesystem::path journalFile(const char* name) {
  return std::filesystem::path(JOURNALS_DIR) / (std::string(name) + ".journal");
}

// Game time in the journal, in seconds: its ticks of the game timer.
double gameSeconds(const platform::Journal& journal) { return double(journal.lastTick()) * kTickMs / 1000.0; }

// The game to start: the build's, or another build's named by DICEPALACE_BENCH_GAME (which then
// reads the data of its own game folder).
std::string gameProgram() {
  const char* other = std::getenv("DICEPALACE_BENCH_GAME");
  return other && *other ? other : std::string(GAME_DIR) + "/dicepalace";
}

// `dicepalace --replay FILE --headless` as a process, timed from its start to its exit.
double wholeProcess(const std::filesystem::path& journalPath, std::vector<char*>& argv, const std::string& program) {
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
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the replay failed: " + journalPath.string());
  return seconds;
}

void wholeReplay(benchmark::State& state, const char* name) {
  const std::filesystem::path file = journalFile(name);
  const platform::Journal journal = readJournalFile(file);
  const std::string program = gameProgram();
  std::vector<std::string> args = {program, "--replay", file.string(), "--headless"};
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  double wall = 0;
  for (auto _ : state) {
    const double seconds = wholeProcess(file, argv, program);
    state.SetIterationTime(seconds);
    wall += seconds;
  }
  state.counters["times_real_time"] = gameSeconds(journal) * double(state.iterations()) / wall;
}

// The same process with a journal that ends at once: the start-up alone, for subtracting.
void startUpAlone(benchmark::State& state) {
  const std::string header =
      "dicepalace-journal 1\nseed 1\nmedia silent\nfile Speed. -\nfile fontcfg.txt -\n0 paint\n1 end\n";
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("dicepalace-start-up-" + std::to_string(::getpid()) + ".journal");
  std::FILE* f = std::fopen(file.c_str(), "w");
  if (!f || std::fputs(header.c_str(), f) < 0 || std::fclose(f) != 0)
    throw std::runtime_error("cannot write " + file.string());
  const std::string program = gameProgram();
  std::vector<std::string> args = {program, "--replay", file.string(), "--headless"};
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) state.SetIterationTime(wholeProcess(file, argv, program));
  std::filesystem::remove(file);
}
BENCHMARK_CAPTURE(wholeReplay, story_lost_twice, "story-lost-twice")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(wholeReplay, story_twice, "story-twice")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(startUpAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void replayAlone(benchmark::State& state, const char* name) {
  const platform::Journal journal = readJournalFile(journalFile(name));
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
BENCHMARK_CAPTURE(replayAlone, story_lost_twice, "story-lost-twice")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(replayAlone, story_twice, "story-twice")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
