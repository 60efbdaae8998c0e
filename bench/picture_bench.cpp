// Decoding the game's event pictures (800 x 544 PNG): the quick path against libpng alone,
// each into a fresh surface as the story's cuts do.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pictures/png_decoder.h"

namespace {

std::vector<std::string> eventPictures() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GAME_DIR) / "graphic" / "event")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files.push_back(bytes.str());
  }
  return files;
}

template <std::string (*kDecode)(std::string_view, platform::Surface&)>
void decodeEventPictures(benchmark::State& state) {
  const std::vector<std::string> files = eventPictures();
  if (files.empty()) state.SkipWithError("build the pictures first");
  for (auto _ : state)
    for (const std::string& file : files) {
      platform::Surface into;
      if (!kDecode(file, into).empty()) state.SkipWithError("a picture did not decode");
      benchmark::DoNotOptimize(into.row(0));
    }
  // Shown as the time per picture.
  state.counters["per_picture"] = benchmark::Counter(double(state.iterations() * files.size()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(decodeEventPictures<platform::decodePng>)->Name("decodeEventPictures/quick")->Unit(benchmark::kMillisecond);
BENCHMARK(decodeEventPictures<platform::decodePngWithLibpng>)
    ->Name("decodeEventPictures/libpng")
    ->Unit(benchmark::kMillisecond);

}  // namespace
