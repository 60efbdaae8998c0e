// Fuzz target: the MIDI file reader on any bytes, and the time conversions on what it reads.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/audio/midi_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The same bytes are parsed at three sample rates; the first refusal ends the input.
  for (int rate : {8000, 44100, 192000}) {
    const auto song = platform::midi::parseSong(bytes, rate);
    if (!song) return 0;
    if (song->lengthFrames < 0 || song->lengthFrames > platform::midi::kLatestFrame) __builtin_trap();
    std::int64_t last = 0;
    for (const platform::midi::Event& e : song->events) {
      // Events must come in nondecreasing frame order, none past the song's length.
      if (e.frame < last || e.frame > song->lengthFrames) __builtin_trap();
      // A 0xF0 event's sysex field must index song->sysex.
      if (e.status == 0xF0 && (e.sysex < 0 || std::size_t(e.sysex) >= song->sysex.size())) __builtin_trap();
      last = e.frame;
    }
    if (song->msOfFrame(song->lengthFrames) < 0) __builtin_trap();
    // Converting the length to milliseconds and back must not land beyond the length.
    if (song->frameOfMs(song->msOfFrame(song->lengthFrames)) > song->lengthFrames) __builtin_trap();
  }
  return 0;
}
