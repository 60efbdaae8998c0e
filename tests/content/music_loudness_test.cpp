// The music's level as the player hears it: every piece through our sequencer and the game's
// synthesizer (its soundfont and gain), rendered offline and measured as EBU R128 does, sits
// at one integrated loudness with its true peaks under the ceiling.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "loudness.h"
#include "platform/audio/synth.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
// Every piece's loudness, within a loudness unit either way: the middle of where the pieces
// sat before they were levelled, so the effects (mixed at their own gain) keep their place
// against the music. assets/music/scripts/level.py moves a piece there.
constexpr double kTargetLufs = -23.0;
constexpr double kToleranceLu = 1.0;
constexpr double kCeilingDbtp = -1.0;
// What the player hears of a piece before the scene usually moves on: its first minute at
// most (the whole piece for most of them), which also keeps the check quick.
constexpr double kMeasuredSeconds = 60.0;

std::vector<std::string> pieceNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(GAME_DIR) / "midi"))
    if (e.path().extension() == ".qzm") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class MusicLoudness : public ::testing::TestWithParam<std::string> {};

TEST_P(MusicLoudness, SitsAtTheTargetUnderTheCeiling) {
  std::ifstream in(fs::path(GAME_DIR) / "midi" / (GetParam() + ".qzm"), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const auto song = platform::midi::parseSong(bytes.str(), kRate);
  ASSERT_TRUE(song);
  const auto synth = platform::Synthesizer::load(kRate);
  ASSERT_TRUE(synth) << "no General MIDI soundfont";
  const std::int64_t frames = std::min<std::int64_t>(song->lengthFrames, std::int64_t(kMeasuredSeconds * kRate));
  const loudness::Measure m = loudness::measure(platform::renderOffline(*synth, *song, frames), kRate);
  EXPECT_NEAR(m.integratedLufs, kTargetLufs, kToleranceLu);
  EXPECT_LE(m.truePeakDbtp, kCeilingDbtp);
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, MusicLoudness, ::testing::ValuesIn(pieceNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
