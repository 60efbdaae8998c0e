// Starting a piece of music on the game's thread, with the real synthesizer behind it.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "bench_support.h"
#include "frame/frame.h"
#include "platform/audio/audio_sdl.h"
#include "platform/host/headless_host.h"

namespace fs = std::filesystem;

namespace {

using bench_support::useDiskAudio;

// A game folder with one of the baked pieces in it, removed afterwards.
struct Folder : bench_support::ScratchFolder {
  Folder() {
    fs::create_directory(path / "midi");
    const fs::path piece = fs::path(GAME_DIR) / "midi" / "duel.qzm";
    if (!fs::exists(piece)) throw std::runtime_error("build the music first: " + piece.string());
    fs::copy_file(piece, path / "midi" / "duel.qzm");
  }
};

// Midiplay with the soundfont loaded and the device running: the usual case.
void BM_StartPiece(benchmark::State& state) {
  useDiskAudio();
  Folder folder;
  platform::HeadlessHost host(folder.path, platform::makeSdlMedia(platform::GameFolder(folder.path)));
  GameState g(host);
  // Let the soundfont finish loading (it takes well under a few seconds on its own thread).
  Midiplay(g, "midi\\duel.qzm", kLoop);
  SDL_Delay(4000);
  if (!g.musicPlaying) state.SkipWithError("the piece did not start");
  midistop(g);

  for (auto _ : state) {
    Midiplay(g, "midi\\duel.qzm", kLoop);
    state.PauseTiming();
    if (!g.musicPlaying) state.SkipWithError("the piece did not start");
    SDL_Delay(30);  // let it sound for a buffer or two, as in the game
    midistop(g);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartPiece)->Unit(benchmark::kMillisecond)->Iterations(40);

// The first piece right after the media came up, while the soundfont still loads on its
// own thread and competes for the processor.
void BM_StartPieceWhileSoundfontLoads(benchmark::State& state) {
  useDiskAudio();
  Folder folder;
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<platform::HeadlessHost>(folder.path,
                                                         platform::makeSdlMedia(platform::GameFolder(folder.path)));
    auto g = std::make_unique<GameState>(*host);
    state.ResumeTiming();
    Midiplay(*g, "midi\\duel.qzm", kLoop);
    state.PauseTiming();
    midistop(*g);
    g.reset();
    host.reset();  // waits for the soundfont to finish loading
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartPieceWhileSoundfontLoads)->Unit(benchmark::kMillisecond)->Iterations(5);

// Bringing the media up at start-up: opening the device, starting the soundfont's loader.
void BM_MakeSdlMedia(benchmark::State& state) {
  useDiskAudio();
  for (auto _ : state) {
    auto media = platform::makeSdlMedia(platform::GameFolder(fs::temp_directory_path()));
    state.PauseTiming();
    media.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MakeSdlMedia)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
