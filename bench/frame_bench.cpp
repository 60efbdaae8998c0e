// Per-tick costs of the frame: full-screen block copies, the steps of a whole opening and
// closing box, a line of text, and start-up with the baked data.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "frame/frame.h"
#include "frame/game.h"
#include "platform/host/headless_host.h"
#include "platform/host/window.h"
#include "platform/pictures/surface.h"
#include "text/text.h"

using platform::Rop;
using platform::Surface;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kW = 800, kH = 576;

// Fills a surface with a pattern that is neither all black nor all white.
void pattern(Surface& s, std::uint32_t seed) {
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      s.row(y)[x] = ((seed + std::uint32_t(x * 2654435761u)) ^ std::uint32_t(y * 40503u)) & 0xFFFFFF;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A full-screen block copy with one raster operation, timed against memcpy of the same
// bytes between two buffers of the same size. The counter "vs_memcpy" is the ratio.
void fullScreenBlit(benchmark::State& state, Rop rop) {
  Surface dst("dst", kW, kH), src("src", kW, kH);
  pattern(dst, 1);
  pattern(src, 7);
  std::vector<platform::Pixel> a(std::size_t(kW) * kH, 1), b(std::size_t(kW) * kH, 2);
  double blit = 0, copy = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    bitBlt(dst, 0, 0, kW, kH, src, 0, 0, rop);
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    std::memcpy(a.data(), b.data(), a.size() * sizeof(platform::Pixel));
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    blit += seconds(t1 - t0);
    copy += seconds(t2 - t1);
    state.SetIterationTime(seconds(t1 - t0));
  }
  benchmark::DoNotOptimize(dst.row(0));
  benchmark::DoNotOptimize(a.data());
  state.counters["vs_memcpy"] = copy > 0 ? blit / copy : 0;
  state.SetBytesProcessed(state.iterations() * std::int64_t(kW) * kH * 4);
}

void BM_BlitSrcCopy(benchmark::State& state) { fullScreenBlit(state, Rop::SrcCopy); }
void BM_BlitSrcAnd(benchmark::State& state) { fullScreenBlit(state, Rop::SrcAnd); }
void BM_BlitSrcInvert(benchmark::State& state) { fullScreenBlit(state, Rop::SrcInvert); }
BENCHMARK(BM_BlitSrcCopy)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlitSrcAnd)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlitSrcInvert)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole box, opened from shut and closed again, step by step at the fast machine's pace
// (5 pixels a step, 55 steps each way), on a picture just loaded as the game loads one before
// opening: the first step draws whole, the rest only where the box moved. The time shown is
// the whole box; "us_per_step" is a step's mean, "us_3_memcpy" three plain memcpys of the
// frame the player sees (the window's layer, 731 x 544: a whole step's three copies, from the
// picture, under the mask and onto the window), and "vs_3_memcpy" the ratio of the two.
void BM_EffectOpenClose(benchmark::State& state) {
  platform::HeadlessHost host(std::filesystem::temp_directory_path());
  GameState g(host);
  g.settings.effectInterval = {1, 1, 10};
  g.settings.effectStepFactor = {7, 7, 1};
  g.settings.speedClass = kSpeedFast;
  g.s.efect.penMode = platform::R2_COPYPEN;
  pattern(g.s.buffer2, 3);
  constexpr std::size_t kFrame = std::size_t(platform::kClientWidth) * platform::kClientHeight;
  std::vector<platform::Pixel> a(kFrame, 1), b(kFrame, 2);
  double effect = 0, copies = 0;
  std::int64_t steps = 0;
  for (auto _ : state) {
    g.s.buffer2.touch();
    const auto t0 = Clock::now();
    for (const Effect e : {kEffectOpen, kEffectClose}) {
      画面エフェクト初期(g, e);
      while (g.effectType != kEffectNone) {
        画面エフェクト処理2(g);
        ++steps;
      }
    }
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    for (int i = 0; i < 3; ++i) {
      std::memcpy(a.data(), b.data(), kFrame * sizeof(platform::Pixel));
      benchmark::ClobberMemory();
    }
    const auto t2 = Clock::now();
    effect += seconds(t1 - t0);
    copies += seconds(t2 - t1);
    state.SetIterationTime(seconds(t1 - t0));
  }
  benchmark::DoNotOptimize(a.data());
  if (steps == 0 || copies <= 0) return;
  const double perStep = effect / double(steps), perCopies = copies / double(state.iterations());
  state.counters["steps"] = double(steps) / double(state.iterations());
  state.counters["us_per_step"] = perStep * 1e6;
  state.counters["us_3_memcpy"] = perCopies * 1e6;
  state.counters["vs_3_memcpy"] = perStep / perCopies;
}
BENCHMARK(BM_EffectOpenClose)->UseManualTime()->Unit(benchmark::kMillisecond);

// A started game on the baked data, idle, text drawn with the glyph sheet. The game folder
// has no setting files of its own, so start-up stops at the setup screen and writes nothing.
struct Started {
  Started() : host(GAME_DIR), game(host) {
    host.start(game);
    総合(game.state, kModeIdle);
    game.state.settings.fontChoice = kFontSheet;
  }
  platform::HeadlessHost host;
  Game game;
};

// A full message: 78 cells of kana, kanji and punctuation, the longest lines' length.
void BM_FprcesLine(benchmark::State& state) {
  Started s;
  GameState& g = s.game.state;
  // A sound code, two colour codes and 78 cells.
  const std::string line =
      "Ｓ0011霧島探偵事務所に届いた一通の招待状。差出人はダイスパレスの支配人を名乗る男だった。"
      "Ｃ5「宝箱を開けるだけの簡単な勝負ですよ」Ｃ7そう書かれた文面に悠斗は眉をひそめた";
  for (auto _ : state) {
    clear(g.s.msgbx);
    Fprces(g, 0, 0, line, kSlotMessage);
    benchmark::ClobberMemory();
  }
  state.counters["cells"] = double(platform::splitCodePoints(line).size() - 5 - 4);
}
BENCHMARK(BM_FprcesLine)->Unit(benchmark::kMicrosecond);

// Start-up: the glyph sheet, the ten sheets, the glyph table and every text table.
void BM_FormLoad(benchmark::State& state) {
  for (auto _ : state) {
    Started s;
    benchmark::DoNotOptimize(s.game.state.text.glyphRows);
  }
}
BENCHMARK(BM_FormLoad)->Unit(benchmark::kMillisecond);

}  // namespace
