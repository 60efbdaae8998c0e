// The synthesizer's memory and the first note of a piece, with every baked piece.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fluidsynth.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio_sdl.h"
#include "platform/media.h"
#include "platform/synth.h"

namespace fs = std::filesystem;

namespace {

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
struct Folder {
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "dicepalace-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path = pattern;
    fs::create_directory(path / "midi");
    for (const std::string& name : pieces()) fs::copy_file(fs::path(GAME_DIR) / "midi" / name, path / "midi" / name);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

void useDiskAudio() {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
}

// How the synthesizer was set up before its samples were loaded on demand: the whole soundfont
// read at once. Each piece's first second rendered on it, for the same comparison.
void BM_MemoryWholeSoundfontAsBefore(benchmark::State& state) {
  for (auto _ : state) {
    const double before = residentMb();
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", 44100);
    fluid_settings_setnum(settings, "synth.gain", 0.6);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_synth_sfload(synth, "/usr/share/sounds/sf2/FluidR3_GM.sf2", 1);
    std::vector<float> buffer(2 * 44100);
    for (const std::string& name : pieces()) {
      auto song = platform::midi::parseSong(readFile(fs::path(GAME_DIR) / "midi" / name), 44100);
      if (!song) continue;
      std::size_t next = platform::sequencing::startAt(synth, *song, 0);
      for (std::int64_t pos = 0; pos < 44100; pos += 1024) {
        while (next < song->events.size() && song->events[next].frame <= pos) platform::sequencing::send(synth, *song, song->events[next++]);
        fluid_synth_write_float(synth, 1024, buffer.data(), 0, 2, buffer.data(), 1, 2);
      }
      platform::sequencing::releaseAll(synth);
    }
    state.counters["MB"] = residentMb() - before;
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
  }
}
BENCHMARK(BM_MemoryWholeSoundfontAsBefore)->Unit(benchmark::kMillisecond)->Iterations(1);

// Starts a piece the way the game's Midiplay does, straight on the media layer.
void play(platform::Media& media, const std::string& name) {
  media.mciSendString("open midi\\" + name + " alias bgm", nullptr);
  media.mciSendString("play bgm notify", nullptr);
}

void stop(platform::Media& media) {
  media.mciSendString("stop bgm", nullptr);
  media.mciSendString("close bgm", nullptr);
}

// Waits until the piece sounds: its position has moved on.
void waitUntilSounding(platform::Media& media, int limitMs) {
  std::string position = "0";
  const auto start = std::chrono::steady_clock::now();
  while (position == "0" && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(limitMs)) {
    SDL_Delay(1);
    media.mciSendString("status bgm position", &position);
  }
}

// The media layer as the game runs it (device, sequencer, synthesizer): what it holds once the
// soundfont is loaded and every piece has played its first second. Target: 40 MB.
void BM_MemoryMediaAfterEveryPiece(benchmark::State& state) {
  useDiskAudio();
  for (auto _ : state) {
    Folder folder;
    const double before = residentMb();
    auto media = platform::makeSdlMedia(platform::GameFolder(folder.path));
    for (const std::string& name : pieces()) {
      play(*media, name);
      waitUntilSounding(*media, 6000);  // the first piece also waits for the soundfont
      SDL_Delay(1000);
      stop(*media);
    }
    SDL_Delay(500);
    state.counters["MB"] = residentMb() - before;
  }
}
BENCHMARK(BM_MemoryMediaAfterEveryPiece)->Unit(benchmark::kMillisecond)->Iterations(1);

// From the start of a piece on the game's thread until it sounds (its position moves), with
// the soundfont loaded and each piece's instruments read on the loader thread. Target: 30 ms.
void BM_FirstNoteOfEachPiece(benchmark::State& state) {
  useDiskAudio();
  Folder folder;
  auto media = platform::makeSdlMedia(platform::GameFolder(folder.path));
  play(*media, "title.qzm");
  waitUntilSounding(*media, 6000);
  stop(*media);
  const std::vector<std::string> names = pieces();
  double worst = 0;
  std::size_t k = 0;
  for (auto _ : state) {
    const std::string& name = names[k++ % names.size()];
    const auto start = std::chrono::steady_clock::now();
    play(*media, name);
    waitUntilSounding(*media, 2000);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(ms / 1000.0);
    worst = std::max(worst, ms);
    stop(*media);
    SDL_Delay(50);
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_FirstNoteOfEachPiece)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(48);

}  // namespace
