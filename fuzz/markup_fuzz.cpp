// Fuzz target: the markup renderer drawing any text on any surface slot of a started game, in
// cells (Japanese) or in proportional glyphs with word wrap (English).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "frame/frame.h"
#include "platform/audio/media_recording.h"
#include "support/test_game.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::RecordingMedia* media = nullptr;
  // Kept for the process, and destroyed at its end so its temporary game folder goes too.
  static platform::RecordingMedia* englishMedia = nullptr;
  auto make = [](const char* language, platform::RecordingMedia*& into) {
    testing_support::TestGameOptions options;
    auto recording = std::make_unique<platform::RecordingMedia>();
    into = recording.get();
    options.media = std::move(recording);
    options.language = language;
    return std::make_unique<testing_support::TestGame>(std::move(options));
  };
  static const std::unique_ptr<testing_support::TestGame> game = make("ja", media);
  static const std::unique_ptr<testing_support::TestGame> english = make("en", englishMedia);
  media->clearRecords();
  englishMedia->clearRecords();
  if (size < 3) return 0;
  // The first three bytes choose the game, the slot and the starting cell; the rest is the text.
  testing_support::TestGame& chosen = (data[0] / 30) % 2 ? *english : *game;
  const int slot = data[0] % 30 - 1;
  const int x = (data[1] % 32) * 32 - 64, y = (data[2] % 24) * 32 - 64;
  Fprces(chosen.g(), x, y, std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3),
         numbered<SurfaceSlot>(slot));
  return 0;
}
