// Standard MIDI files, read into a list of timed events for the sequencer.
#include "platform/audio/midi_file.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

namespace midi {

namespace {

struct Reader {
  std::string_view bytes;
  std::size_t pos = 0;
  bool ok = true;

  bool more() const { return ok && pos < bytes.size(); }
  std::uint8_t byte() {
    if (pos >= bytes.size()) {
      ok = false;
      return 0;
    }
    return static_cast<std::uint8_t>(bytes[pos++]);
  }
  std::uint32_t be(int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | byte();
    return v;
  }
  std::uint32_t varlen() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t b = byte();
      v = (v << 7) | (b & 0x7F);
      if (!(b & 0x80)) return v;
    }
    ok = false;
    return v;
  }
  std::string_view take(std::size_t n) {
    if (n > bytes.size() - pos) {
      ok = false;
      n = bytes.size() - pos;
    }
    std::string_view s = bytes.substr(pos, n);
    pos += n;
    return s;
  }
};

struct TickEvent {
  std::uint64_t tick;
  Event event;
};

struct TempoChange {
  std::uint64_t tick;
  std::uint32_t usPerQuarter;
};

std::string hexByte(std::uint8_t b) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {'0', 'x', kDigits[b >> 4], kDigits[b & 0xF]};
}

// One track's events, appended to `out`; returns the tick of its end. A track that stops
// before its end-of-track event says why in `cut`.
std::uint64_t readTrack(std::string_view data, std::vector<TickEvent>& out, std::vector<TempoChange>& tempi,
                        std::vector<std::vector<std::uint8_t>>& sysex, std::string& cut) {
  Reader r{data};
  std::uint64_t tick = 0;
  std::uint64_t complete = 0;  // tick of the last whole event: where a cut track ends
  std::uint8_t running = 0;
  cut = "ends without its end-of-track event";
  for (; r.more(); complete = tick) {
    const std::uint32_t delta = r.varlen();
    if (!r.ok) break;
    tick += delta;
    const std::size_t at = r.pos;
    std::uint8_t status = r.byte();
    if (!r.ok) break;
    if (status < 0x80) {
      // Running status: the byte read is the first data byte.
      if (!running) {
        cut = "has a data byte where an event begins (byte " + std::to_string(at) + " of the track)";
        break;
      }
      --r.pos;
      status = running;
    }
    if (status < 0xF0) {
      running = status;
      const std::uint8_t d1 = r.byte();
      const bool twoBytes = (status & 0xF0) != 0xC0 && (status & 0xF0) != 0xD0;
      const std::uint8_t d2 = twoBytes ? r.byte() : 0;
      if (!r.ok) break;
      out.push_back({tick, {0, status, std::uint8_t(d1 & 0x7F), std::uint8_t(d2 & 0x7F), -1}});
    } else if (status == 0xFF) {
      const std::uint8_t type = r.byte();
      const std::uint32_t len = r.varlen();
      const std::string_view payload = r.take(len);
      if (!r.ok) break;
      if (type == 0x2F) {
        cut.clear();
        return tick;
      }
      if (type == 0x51 && len == 3) {
        const auto b = [&](int i) { return std::uint32_t(static_cast<std::uint8_t>(payload[i])); };
        const std::uint32_t us = (b(0) << 16) | (b(1) << 8) | b(2);
        if (us > 0) tempi.push_back({tick, us});
      }
    } else if (status == 0xF0 || status == 0xF7) {
      running = 0;
      const std::uint32_t len = r.varlen();
      const std::string_view payload = r.take(len);
      if (!r.ok) break;
      // A continuation packet (0xF7) is sent raw only by devices that need it; the synth
      // takes whole messages, so only complete 0xF0 messages go through.
      if (status == 0xF0) {
        std::vector<std::uint8_t> msg(payload.begin(), payload.end());
        if (!msg.empty() && msg.back() == 0xF7) msg.pop_back();
        sysex.push_back(std::move(msg));
        out.push_back({tick, {0, 0xF0, 0, 0, std::int32_t(sysex.size() - 1)}});
      }
    } else {
      // System common and real-time bytes have no place in a file: the track ends here.
      cut = "has the byte " + hexByte(status) + " where an event begins (byte " + std::to_string(at) + " of the track)";
      break;
    }
  }
  return complete;
}

}  // namespace

std::optional<Song> parseSong(std::string_view bytes, int sampleRate, std::string* problem) {
  std::string unused;
  std::string& why = problem ? *problem : unused;
  why.clear();
  const auto refuse = [&why](std::string reason) {
    why = std::move(reason);
    return std::nullopt;
  };
  Reader r{bytes};
  if (r.take(4) != "MThd") return refuse("no MIDI header at its start");
  const std::uint32_t headerLen = r.be(4);
  if (!r.ok || headerLen < 6) return refuse("its MIDI header is cut short");
  const std::uint32_t format = r.be(2);  // 0 and 1 merge their tracks into one timeline
  const std::uint32_t trackCount = r.be(2);
  const std::uint16_t division = std::uint16_t(r.be(2));
  r.take(headerLen - 6);
  if (!r.ok) return refuse("its MIDI header is cut short");
  if (format > 1) return refuse("format " + std::to_string(format) + ", where the game plays formats 0 and 1");
  // Ticks per quarter note only: the top bit would mean SMPTE frames.
  if (division & 0x8000) return refuse("its time is in SMPTE frames, where the game plays ticks per quarter note");
  if (division == 0) return refuse("a quarter note of 0 ticks");

  Song song;
  song.sampleRate = sampleRate;
  std::vector<TickEvent> events;
  std::vector<TempoChange> tempi;
  std::uint64_t endTick = 0;
  std::uint32_t t = 0;
  for (; t < trackCount && r.more(); ++t) {
    // Chunks other than tracks are skipped, as the format asks.
    std::string_view id, data;
    std::uint32_t claimed = 0;
    do {
      id = r.take(4);
      claimed = r.be(4);
      data = r.take(claimed);
    } while (r.ok && id != "MTrk" && r.more());
    if (id != "MTrk") break;
    std::string cut;
    endTick = std::max(endTick, readTrack(data, events, tempi, song.sysex, cut));
    // The first damage found is the one told.
    if (why.empty() && data.size() < claimed)
      why = "track " + std::to_string(t + 1) + " is cut short: " + std::to_string(data.size()) + " of its " +
            std::to_string(claimed) + " bytes are there";
    else if (why.empty() && !cut.empty())
      why = "track " + std::to_string(t + 1) + " " + cut;
  }
  if (why.empty() && t < trackCount)
    why = "it holds only " + std::to_string(t) + " of its " + std::to_string(trackCount) + " tracks";

  std::stable_sort(events.begin(), events.end(),
                   [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });
  std::stable_sort(tempi.begin(), tempi.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });

  // Tick to microseconds along the tempo map.
  std::size_t tempoIndex = 0;
  std::uint64_t tempoTick = 0;
  double tempoUs = 0;
  double usPerQuarter = 500000;
  const auto usAt = [&](std::uint64_t tick) {
    while (tempoIndex < tempi.size() && tempi[tempoIndex].tick <= tick) {
      tempoUs += double(tempi[tempoIndex].tick - tempoTick) * usPerQuarter / division;
      tempoTick = tempi[tempoIndex].tick;
      usPerQuarter = tempi[tempoIndex].usPerQuarter;
      ++tempoIndex;
    }
    return tempoUs + double(tick - tempoTick) * usPerQuarter / division;
  };
  const auto frameAt = [&](std::uint64_t tick) {
    return std::int64_t(std::llround(std::clamp(usAt(tick) * sampleRate / 1e6, 0.0, double(kLatestFrame))));
  };

  song.events.reserve(events.size());
  for (TickEvent& e : events) {
    e.event.frame = frameAt(e.tick);
    song.events.push_back(e.event);
  }
  song.lengthFrames = frameAt(endTick);
  if (!song.events.empty()) song.lengthFrames = std::max(song.lengthFrames, song.events.back().frame);
  return song;
}

}  // namespace midi

}  // namespace platform
