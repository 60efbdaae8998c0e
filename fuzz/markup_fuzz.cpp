// Fuzz target: the markup renderer drawing any text on any surface slot of a started game.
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
  static const std::unique_ptr<testing_support::TestGame> game = [] {
    testing_support::TestGameOptions options;
    auto recording = std::make_unique<platform::RecordingMedia>();
    media = recording.get();
    options.media = std::move(recording);
    return std::make_unique<testing_support::TestGame>(std::move(options));
  }();
  media->clearRecords();
  if (size < 3) return 0;
  // The first three bytes choose the slot and the starting cell; the rest is the text.
  const int slot = data[0] % 30 - 1;
  const int x = (data[1] % 32) * 32 - 64, y = (data[2] % 24) * 32 - 64;
  Fprces(game->g(), x, y, std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3), SurfaceSlot{slot});
  return 0;
}
