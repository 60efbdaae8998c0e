// Standard MIDI files, read into a list of timed events for the sequencer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace midi {

struct Event {
  std::int64_t frame;   // when, in sample frames from the start of the piece
  std::uint8_t status;  // channel message status, or 0xF0 for a system exclusive message
  std::uint8_t data1;
  std::uint8_t data2;
  std::int32_t sysex;  // index into Song::sysex for 0xF0, else -1
};

struct Song {
  int sampleRate = 0;
  std::vector<Event> events;                     // in time order; tracks merged
  std::vector<std::vector<std::uint8_t>> sysex;  // without the leading 0xF0 and closing 0xF7
  std::int64_t lengthFrames = 0;                 // the piece's last event (end of track included)
  // Conversions that saturate instead of overflowing, whatever a file or a command asks for.
  std::int64_t frameOfMs(std::int64_t ms) const { return scaled(ms, sampleRate, 1000); }
  std::int64_t msOfFrame(std::int64_t frame) const { return sampleRate ? scaled(frame, 1000, sampleRate) : 0; }

 private:
  static std::int64_t scaled(std::int64_t v, std::int64_t mul, std::int64_t div) {
    const __int128 r = __int128(v) * mul / div;
    if (r > INT64_MAX) return INT64_MAX;
    if (r < INT64_MIN) return INT64_MIN;
    return std::int64_t(r);
  }
};

// The latest time a piece can reach, some 6,000 years at 48 kHz: times beyond it (extreme
// tempi and delta times) are held there.
constexpr std::int64_t kLatestFrame = std::int64_t(1) << 53;

// The largest piece read: the game's are a few tens of KB; a longer file is damaged.
constexpr std::size_t kLargestFile = std::size_t(4) << 20;

// Reads a standard MIDI file of format 0 or 1 timed in ticks per quarter note, as the game's
// pieces are, whatever the file is called. Times follow the file's tempo map. A track cut
// short keeps the events read so far. Nothing when the bytes are not such a file (format 2,
// SMPTE time, RIFF wrapping, or no MIDI file at all). `problem`, when given, says what is
// wrong, in words to follow a file's name: why a file is refused, or the first damage of
// one read all the same (a track cut short, a file that ends before its last track); empty
// for a whole file.
std::optional<Song> parseSong(std::string_view bytes, int sampleRate, std::string* problem = nullptr);

}  // namespace midi

}  // namespace platform
