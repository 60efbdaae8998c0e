// The synthesizer's memory and the first note of a piece, with every baked piece.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fluidsynth.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "platform/audio/audio_sdl.h"
#include "platform/audio/sequencer.h"
#include "platform/audio/synth.h"

namespace fs = std::filesystem;

namespace {

using bench_support::useDiskAudio;

double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::vector<std::string> pieces() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(GAME_DIR) / "midi"))
    if (e.path().extension() == ".qzm") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A game folder with every baked piece in it (the game writes its temporary music file
// there), removed afterwards.
struct Folder : bench_support::ScratchFolder {
  Folder() {
    fs::create_directory(path / "midi");
    for (const std::string& name : pieces()) fs::copy_file(fs::path(GAME_DIR) / "midi" / name, path / "midi" / name);
  }
};

// How the synthesizer was set up before its samples were loaded on demand: the whole soundfont
// read at once. Each piece's first second rendered on it, for the same comparison.
void BM_MemoryWholeSoundfontAsBefore(benchmark::State& state) {
  for (auto _ : state) {
    const platform::FluidSynthLoad& library = platform::fluidSynth();
    if (!library.functions) {
      state.SkipWithError(library.error.c_str());
      return;
    }
    const platform::FluidSynth& fl = *library.functions;
    const double before = residentMb();
    fluid_settings_t* settings = fl.new_settings();
    fl.settings_setnum(settings, "synth.sample-rate", 44100);
    fl.settings_setnum(settings, "synth.gain", 0.6);
    fluid_synth_t* synth = fl.new_synth(settings);
    fl.synth_sfload(synth, "/usr/share/sounds/sf2/FluidR3_GM.sf2", 1);
    std::vector<float> buffer(2 * 44100);
    for (const std::string& name : pieces()) {
      auto song = platform::midi::parseSong(readFile(fs::path(GAME_DIR) / "midi" / name), 44100);
      if (!song) continue;
      std::size_t next = platform::sequencing::startAt(fl, synth, *song, 0);
      for (std::int64_t pos = 0; pos < 44100; pos += 1024) {
        while (next < song->events.size() && song->events[next].frame <= pos)
          platform::sequencing::send(fl, synth, *song, song->events[next++]);
        fl.synth_write_float(synth, 1024, buffer.data(), 0, 2, buffer.data(), 1, 2);
      }
      platform::sequencing::releaseAll(fl, synth);
    }
    state.counters["MB"] = residentMb() - before;
    fl.delete_synth(synth);
    fl.delete_settings(settings);
  }
}
BENCHMARK(BM_MemoryWholeSoundfontAsBefore)->Unit(benchmark::kMillisecond)->Iterations(1);

// The audio device and sequencer as the game's media layer sets them up (platform/audio/audio_sdl.cpp),
// on SDL's disk driver, which plays at the pace of a sound card into /dev/null.
struct Rig {
  explicit Rig(const fs::path& root) : folder(root) {
    useDiskAudio();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = platform::kAudioBufferFrames;
    want.callback = [](void* self, Uint8* stream, int len) {
      Rig& rig = *static_cast<Rig*>(self);
      const int frames = len / int(2 * sizeof(float));
      if (rig.scratch.size() < 2 * std::size_t(frames)) rig.scratch.resize(2 * std::size_t(frames));
      float* out = reinterpret_cast<float*>(stream);
      std::fill(out, out + 2 * frames, 0.0f);
      if (!rig.sequencer) return;
      const auto began = std::chrono::steady_clock::now();
      rig.sequencer->render(out, frames, rig.scratch.data());
      const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
      if (took.count() > rig.longestRenderUs.load()) rig.longestRenderUs = took.count();
      // The moment the piece's first note has been rendered, taken here: a thread that
      // watches for it would add its own wait for the processor, which the music does not.
      if (rig.soundingAt.load() == kNotYet && rig.sequencer->position() > 0)
        rig.soundingAt = std::chrono::steady_clock::now().time_since_epoch().count();
    };
    want.userdata = this;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) throw std::runtime_error(SDL_GetError());
    scratch.resize(std::size_t(2 * have.samples));
    SDL_LockAudioDevice(device);
    sequencer = std::make_unique<platform::Sequencer>(folder, device, have.freq);
    SDL_UnlockAudioDevice(device);
    sequencer->startLoading();
    SDL_PauseAudioDevice(device, 0);
  }
  ~Rig() {
    sequencer->finishLoading();
    SDL_CloseAudioDevice(device);
    sequencer.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Starts a piece the way the game's Midiplay does.
  void play(const std::string& name) {
    soundingAt = kNotYet;
    sequencer->open("midi\\" + name);
    sequencer->play();
  }
  void stop() {  // NOLINT(readability-make-member-function-const): stops the rig's sequencer
    sequencer->stop();
    sequencer->close();
  }
  // Waits until the piece sounds: its first note has been rendered and its position moves.
  // Returns when that happened, or nothing after `limitMs`.
  std::optional<std::chrono::steady_clock::time_point> waitUntilSounding(int limitMs) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(limitMs)) {
      if (const auto at = soundingAt.load(); at != kNotYet)
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(at));
      SDL_Delay(1);
    }
    return std::nullopt;
  }

  std::atomic<std::int64_t> longestRenderUs{0};  // the longest the music took of a callback
  static constexpr std::chrono::steady_clock::rep kNotYet = 0;
  std::atomic<std::chrono::steady_clock::rep> soundingAt{kNotYet};  // the steady clock's count
  platform::GameFolder folder;
  SDL_AudioDeviceID device = 0;
  std::vector<float> scratch;  // device lock
  std::unique_ptr<platform::Sequencer> sequencer;
};

// The media layer as the game runs it (device, sequencer, synthesizer): what it holds once the
// soundfont is loaded and every piece has played its first second. Target: 40 MB.
void BM_MemoryMediaAfterEveryPiece(benchmark::State& state) {
  for (auto _ : state) {
    Folder folder;
    const double before = residentMb();
    Rig rig(folder.path);
    for (const std::string& name : pieces()) {
      rig.play(name);
      if (!rig.waitUntilSounding(6000))
        state.SkipWithError(("silent: " + name).c_str());  // the first waits for the soundfont
      SDL_Delay(1000);
      rig.stop();
    }
    SDL_Delay(500);
    state.counters["MB"] = residentMb() - before;
  }
}
BENCHMARK(BM_MemoryMediaAfterEveryPiece)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with each next piece named ahead (Sequencer::prepare) as it starts, as the game
// names the next piece of a story event: the most the media layer holds while it holds the
// next piece's instruments beside the playing one's, and what it holds at the end.
void BM_MemoryMediaReadingAhead(benchmark::State& state) {
  for (auto _ : state) {
    Folder folder;
    const double before = residentMb();
    Rig rig(folder.path);
    const std::vector<std::string> names = pieces();
    double most = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      rig.play(names[i]);
      if (!rig.waitUntilSounding(6000)) state.SkipWithError(("silent: " + names[i]).c_str());
      if (i + 1 < names.size()) rig.sequencer->prepare("midi\\" + names[i + 1]);
      SDL_Delay(1000);
      most = std::max(most, residentMb() - before);
      rig.stop();
    }
    SDL_Delay(500);
    state.counters["MB_most"] = most;
    state.counters["MB"] = residentMb() - before;
  }
}
BENCHMARK(BM_MemoryMediaReadingAhead)->Unit(benchmark::kMillisecond)->Iterations(1);

// Two processes spinning on the two cores of this machine while they live, each ended after
// `limit` seconds of processor time at the latest, and with the benchmark when it dies. They
// are started with vfork and a shell, not a plain fork: a forked child shares the benchmark's
// pages copy-on-write for as long as it lives, and every first write to one of them would then
// cost the benchmark a fault and a copy, which is not what a busy machine does to a program.
struct BusyLoops {
  explicit BusyLoops(int count, unsigned limit = 300) {
    const std::string loop = "ulimit -t " + std::to_string(limit) + "; while :; do :; done";
    for (int i = 0; i < count; ++i)
      if (const pid_t pid = spawn(loop.c_str()); pid > 0) pids.push_back(pid);
  }
  static pid_t spawn(const char* script) {
    const pid_t pid = vfork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      execl("/bin/sh", "sh", "-c", script, static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid;
  }
  ~BusyLoops() {
    for (const pid_t pid : pids) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  BusyLoops(const BusyLoops&) = delete;
  BusyLoops& operator=(const BusyLoops&) = delete;
  std::vector<pid_t> pids;
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t at = std::size_t(std::ceil(p * double(v.size()))) - 1;
  return v[std::min(at, v.size() - 1)];
}

// From the start of a piece on the game's thread until its first note has been rendered, with
// the soundfont loaded, each piece after the one before it in turn (every piece several times).
// Includes the wait for the device's next buffer (platform::kAudioBufferFrames). With
// `busy`, two busy loops share the two cores with it. With `readAhead`, each piece is named
// ahead (Sequencer::prepare) as the one before it starts, which then plays on for a second,
// as the game names the next piece of a story event while the player reads. Target: the 99th
// percentile at 30 ms, busy or not.
void BM_FirstNoteOfEachPiece(benchmark::State& state, bool busy, bool readAhead) {
  Folder folder;
  Rig rig(folder.path);
  const std::vector<std::string> names = pieces();
  rig.play("title.qzm");
  rig.waitUntilSounding(6000);
  if (readAhead) rig.sequencer->prepare("midi\\" + names.front());
  rig.stop();
  std::optional<BusyLoops> loops;
  if (busy) loops.emplace(2);
  std::vector<double> times;
  std::string worstPiece;
  std::size_t k = 0;
  std::mt19937 random(1);
  std::uniform_int_distribution<int> phase(0, int(platform::kAudioBufferFrames * 1000000LL / 44100));
  for (auto _ : state) {
    const std::string& name = names[k++ % names.size()];
    const auto start = std::chrono::steady_clock::now();
    rig.play(name);
    const auto sounding = rig.waitUntilSounding(2000);
    if (!sounding) state.SkipWithError(("silent: " + name).c_str());
    const double ms = std::chrono::duration<double, std::milli>(sounding.value_or(start) - start).count();
    state.SetIterationTime(ms / 1000.0);
    if (times.empty() || ms > *std::max_element(times.begin(), times.end())) worstPiece = name;
    times.push_back(ms);
    if (readAhead) {
      rig.sequencer->prepare("midi\\" + names[k % names.size()]);
      SDL_Delay(1000);
    }
    rig.stop();
    // A pause of 50 ms and a part of a device buffer, different every time: with a fixed
    // pause the starts keep one phase against the device's buffers for a whole run, and a run
    // measures that phase instead of all of them.
    std::this_thread::sleep_for(std::chrono::microseconds(50000 + phase(random)));
  }
  loops.reset();
  state.counters["median_ms"] = percentile(times, 0.5);
  state.counters["p90_ms"] = percentile(times, 0.9);
  state.counters["p99_ms"] = percentile(times, 0.99);
  state.counters["worst_ms"] = percentile(times, 1.0);
  state.counters["longest_render_ms"] = double(rig.longestRenderUs.load()) / 1000.0;
  state.SetLabel("worst: " + worstPiece);
}
BENCHMARK_CAPTURE(BM_FirstNoteOfEachPiece, quiet, false, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240);
BENCHMARK_CAPTURE(BM_FirstNoteOfEachPiece, busy, true, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240);
// Each start named ahead plays on for a second: every piece twice keeps a run under a minute
// (its 99th percentile is then its worst).
BENCHMARK_CAPTURE(BM_FirstNoteOfEachPiece, quietReadAhead, false, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(48);
BENCHMARK_CAPTURE(BM_FirstNoteOfEachPiece, busyReadAhead, true, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(48);

// The media layer as the game has it (platform/audio/audio_sdl.cpp), its device on SDL's disk
// driver writing into a pipe the benchmark reads: from an effect asked for on the game's thread
// until its first sample comes out of the device. With `afterSilence` each effect comes once
// the device has been closed after a silence (the pipe's writer has gone), and opens it
// again; without, every second on a device that stays open.
void BM_FirstEffect(benchmark::State& state, bool afterSilence) {
  bench_support::ScratchFolder scratch;
  const fs::path pipePath = scratch.path / "device";
  if (mkfifo(pipePath.c_str(), 0600) != 0) {
    state.SkipWithError("no pipe");
    return;
  }
  const int pipe = open(pipePath.c_str(), O_RDONLY | O_NONBLOCK);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", pipePath.c_str(), 1);
  const platform::GameFolder folder{fs::path(GAME_DIR)};
  std::unique_ptr<platform::Media> media = platform::makeSdlMedia(folder);
  std::vector<float> block(8192);
  // Reads what the device wrote until `until` says so or `limitMs` have passed; false then.
  // `until` sees whether the writer has gone and whether the block read held a sound.
  const auto readUntil = [&](int limitMs, const std::function<bool(bool gone, bool sound)>& until) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(limitMs)) {
      pollfd p{pipe, POLLIN, 0};
      poll(&p, 1, 2);
      const ssize_t got = read(pipe, block.data(), block.size() * sizeof(float));
      bool sound = false;
      for (ssize_t i = 0; i < got / ssize_t(sizeof(float)); ++i)
        sound = sound || std::fabs(block[std::size_t(i)]) > 1e-6f;
      if (until(got == 0, sound)) return true;
      if (got == 0) SDL_Delay(2);  // no writer: poll does not wait
    }
    return false;
  };
  std::vector<double> times;
  for (auto _ : state) {
    const bool ready = afterSilence ? readUntil(20000, [](bool gone, bool) { return gone; })
                                    : !readUntil(1000, [](bool gone, bool) { return gone; });
    if (!ready) {
      state.SkipWithError(afterSilence ? "the device stayed open" : "the device closed");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    media->sndPlaySound("se\\Decision.wav");
    if (!readUntil(2000, [](bool, bool sound) { return sound; })) {
      state.SkipWithError("the effect never came out");
      break;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(ms / 1000.0);
    times.push_back(ms);
  }
  media.reset();
  close(pipe);
  state.counters["median_ms"] = percentile(times, 0.5);
  state.counters["worst_ms"] = percentile(times, 1.0);
}
BENCHMARK_CAPTURE(BM_FirstEffect, afterSilence, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_FirstEffect, deviceOpen, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
