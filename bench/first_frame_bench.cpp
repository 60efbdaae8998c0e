// From exec to the first presented frame: the game beside an empty SDL program (a window, a
// renderer, one cleared frame), both started the same way in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A temporary home, so the game finds no remembered window and writes nothing of the user's.
struct Home : bench_support::ScratchFolder {
  Home() : ScratchFolder("dicepalace-frame") {}
};

// An X server of our own when there is no display but Xvfb is installed; stopped afterwards.
struct VirtualDisplay {
  VirtualDisplay() {
    const char* xvfb = "/usr/bin/Xvfb";
    if (access(xvfb, X_OK) != 0) return;
    for (int n = 90 + getpid() % 50; n < 200; ++n) {
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      const std::string display = ":" + std::to_string(n);
      std::vector<std::string> args = {xvfb, display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
      std::vector<char*> argv;
      argv.reserve(args.size() + 1);
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
      const int failed = posix_spawn(&pid, xvfb, &actions, nullptr, argv.data(), environ);
      posix_spawn_file_actions_destroy(&actions);
      if (failed) return;
      for (int i = 0; i < 200 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i) usleep(10000);
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) name = display;
      return;
    }
  }
  ~VirtualDisplay() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  pid_t pid = -1;
  std::string name;
};

// The X display to measure on: the session's, or one of our own started in `own`; empty when
// there is neither.
std::string xDisplay(std::optional<VirtualDisplay>& own) {
  if (const char* d = getenv("DISPLAY"); d && *d) return d;
  own.emplace();
  return own->name;
}

// Starts `program` with `env` added and returns the milliseconds until it says its first frame
// is up, or nothing when it ends or stays silent for 10 s. `whileUp` runs once the frame is up,
// with the program's process. The program is killed either way.
std::optional<double> execToFirstFrame(const char* program, const std::vector<std::string>& env,
                                       const std::function<void(pid_t)>& whileUp = {}) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) vars.emplace_back(*e);
  for (const std::string& v : env) vars.push_back(v);
  vars.push_back("DICEPALACE_FIRST_FRAME_FD=" + std::to_string(fds[1]));
  std::vector<char*> envp;
  envp.reserve(vars.size() + 1);
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const auto start = std::chrono::steady_clock::now();
  const int failed = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::optional<double> ms;
  if (!failed) {
    pollfd p{fds[0], POLLIN, 0};
    char byte;
    if (poll(&p, 1, 10000) == 1 && read(fds[0], &byte, 1) == 1) {
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (whileUp) whileUp(pid);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(fds[0]);
  return ms;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Each iteration starts the empty program, then the game, under the same video driver; the
// game's folder is the build's, its home a temporary one, its sound SDL's disk driver (the
// soundfont loads as on a player's machine). Target: the game within 150 ms, and the ratio.
void execToFirstFrameBeside(benchmark::State& state, bool x11) {
  std::optional<VirtualDisplay> own;
  std::string display;
  if (x11) {
    display = xDisplay(own);
    if (display.empty()) {
      state.SkipWithError("no X display and no Xvfb to start one");
      return;
    }
  }
  Home home;
  std::vector<std::string> env = {"HOME=" + home.path.string(), "XDG_CONFIG_HOME=" + (home.path / "config").string(),
                                  "XDG_DATA_HOME=" + (home.path / "data").string(), "SDL_AUDIODRIVER=disk",
                                  "SDL_DISKAUDIOFILE=/dev/null"};
  if (x11) {
    env.push_back("SDL_VIDEODRIVER=x11");
    env.push_back("DISPLAY=" + display);
  } else {
    env.push_back("SDL_VIDEODRIVER=dummy");
  }
  // Another build of the game can be measured in its place (in the same game folder).
  const char* gameProgram = getenv("DICEPALACE_BENCH_GAME") ? getenv("DICEPALACE_BENCH_GAME") : GAME_PROGRAM;
  // Over X the game draws through SDL's own renderer, not OpenGL (platform/host/sdl_host.cpp):
  // the empty program drawn that way too is the second measure beside it.
  std::vector<std::string> softwareEnv = env;
  softwareEnv.push_back("SDL_RENDER_DRIVER=software");
  softwareEnv.push_back("SDL_FRAMEBUFFER_ACCELERATION=0");
  std::vector<double> game, empty, emptySoftware;
  for (auto _ : state) {
    const std::optional<double> e = execToFirstFrame(EMPTY_SDL_PROGRAM, env);
    const std::optional<double> s = x11 ? execToFirstFrame(EMPTY_SDL_PROGRAM, softwareEnv) : e;
    const std::optional<double> g = execToFirstFrame(gameProgram, env);
    if (!e || !s || !g) {
      state.SkipWithError(!e || !s ? "the empty SDL program showed no frame"
                                   : "the game showed no frame (another copy running?)");
      return;
    }
    empty.push_back(*e);
    emptySoftware.push_back(*s);
    game.push_back(*g);
    state.SetIterationTime(*g / 1000.0);
  }
  state.counters["game_ms"] = median(game);
  state.counters["empty_ms"] = median(empty);
  state.counters["ratio"] = median(game) / median(empty);
  if (x11) {
    state.counters["empty_software_ms"] = median(emptySoftware);
    state.counters["ratio_to_software"] = median(game) / median(emptySoftware);
  }
}

// The processor time a process has used (all its threads), in seconds.
double processorSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 13 && fields >> field; ++i)
    if (i >= 12) ticks += std::stod(field);
  return ticks / double(sysconf(_SC_CLK_TCK));
}

// The game left alone where nothing plays: the setup screen of a first start (no setting
// files), in a window under X11, with a sound device running at a sound card's pace (SDL's
// disk driver). After 5 s for the soundfont and the rest of start-up, its processor time
// over 45 s (a run within a minute), as a share of one core. Target: 0.4 %.
void silentIdle(benchmark::State& state) {
  std::optional<VirtualDisplay> own;
  const std::string display = xDisplay(own);
  if (display.empty()) {
    state.SkipWithError("no X display and no Xvfb to start one");
    return;
  }
  bench_support::ScratchFolder folder("dicepalace-idle");
  // A copy of the game folder without its setting files: the setup screen waits.
  fs::copy(fs::path(GAME_PROGRAM).parent_path(), folder.path / "game",
           fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  for (const char* name : {"Speed", "fontcfg.txt"}) fs::remove(folder.path / "game" / name);
  const std::string program = (folder.path / "game" / "dicepalace").string();
  // Another build of the game can be measured in its place, as above.
  if (const char* other = getenv("DICEPALACE_BENCH_GAME"))
    fs::copy_file(other, program, fs::copy_options::overwrite_existing);
  Home home;
  const std::vector<std::string> env = {"HOME=" + home.path.string(),
                                        "XDG_CONFIG_HOME=" + (home.path / "config").string(),
                                        "XDG_DATA_HOME=" + (home.path / "data").string(),
                                        "SDL_AUDIODRIVER=disk",
                                        "SDL_DISKAUDIOFILE=/dev/null",
                                        "SDL_VIDEODRIVER=x11",
                                        "DISPLAY=" + display};
  const double seconds = double(state.range(0));
  double share = -1;
  for (auto _ : state) {
    const std::optional<double> up = execToFirstFrame(program.c_str(), env, [&](pid_t pid) {
      std::this_thread::sleep_for(std::chrono::seconds(5));
      const double before = processorSeconds(pid);
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
      share = 100 * (processorSeconds(pid) - before) / seconds;
    });
    if (!up || share < 0) {
      state.SkipWithError("the game showed no frame (another copy running?)");
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["core_percent"] = share;
}

BENCHMARK(silentIdle)->Arg(45)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_CAPTURE(execToFirstFrameBeside, dummy, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK_CAPTURE(execToFirstFrameBeside, x11, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
