// FluidSynth opened at run time: a library that is missing, or is not FluidSynth, leaves the
// music without a synthesizer and says why.
#include "platform/audio/fluidsynth_library.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/audio/synth.h"

namespace {

struct BrokenLibrary {
  const char* name;
  const char* library;
  const char* reason;  // what the loader's own words must include
};

void PrintTo(const BrokenLibrary& c, std::ostream* os) { *os << c.library; }

class FluidSynthThatCannotLoad : public ::testing::TestWithParam<BrokenLibrary> {};

TEST_P(FluidSynthThatCannotLoad, GivesNoSynthesizerAndSaysWhy) {
  const BrokenLibrary& c = GetParam();
  const platform::FluidSynthLoad load = platform::openFluidSynth(c.library);
  EXPECT_FALSE(load.functions);
  EXPECT_NE(load.error.find(c.library), std::string::npos) << load.error;
  EXPECT_NE(load.error.find(c.reason), std::string::npos) << load.error;

  std::string why = "unchanged";
  EXPECT_EQ(platform::Synthesizer::load(load, 44100, &why), nullptr);
  EXPECT_EQ(why, load.error);
  // Without a place for the reason, the failure is the same.
  EXPECT_EQ(platform::Synthesizer::load(load, 44100), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Libraries, FluidSynthThatCannotLoad,
                         ::testing::Values(BrokenLibrary{"Missing", "libdicepalace-no-such-synthesizer.so.3",
                                                         "cannot open shared object file"},
                                           // A library that loads but has none of the functions.
                                           BrokenLibrary{"NotFluidSynth", "libm.so.6", "undefined symbol: fluid_"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
