// Fuzz target: MCI command strings, one a line, through the real interpreter over the
// silent sequencer of the tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/media_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::RecordingMedia media;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string reply;
  while (!rest.empty()) {
    const std::size_t nl = rest.find('\n');
    const std::string_view line = rest.substr(0, nl);
    // A line starting with '!' goes through mciExecute, as the game's stops and closes do.
    if (!line.empty() && line[0] == '!')
      media.mciExecute(line.substr(1));
    else
      media.mciSendString(line, &reply);
    if (nl == std::string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }
  return 0;
}
