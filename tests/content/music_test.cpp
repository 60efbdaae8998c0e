// Checks of the baked music: every piece the game plays is a well-formed standard MIDI
// file, read by the game's own reader, whose length, start, end and voices fit the scene it
// plays under.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/midi_file.h"

namespace {

// The pieces are read by the game's own reader, at a rate that makes a frame easy to turn
// into seconds.
constexpr int kRate = 48000;
using platform::midi::Song;

double seconds(std::int64_t frame) { return double(frame) / kRate; }

// A note event of the song: a press with its velocity, or a release (velocity 0).
struct Note {
  std::int64_t frame;
  int channel;  // 0..15; 9 is the percussion channel
  int key;
  int velocity;
};

std::vector<Note> notesOf(const Song& song) {
  std::vector<Note> notes;
  for (const platform::midi::Event& e : song.events) {
    const int kind = e.status & 0xF0;
    if (kind == 0x90)
      notes.push_back({e.frame, e.status & 0x0F, e.data1, e.data2});
    else if (kind == 0x80)
      notes.push_back({e.frame, e.status & 0x0F, e.data1, 0});
  }
  return notes;
}

// ---------------------------------------------------------------------------
// What a piece sounds like, in seconds.

constexpr int kPercussionChannel = 9;

struct Profile {
  double length = 0;
  double firstSound = 0;    // first note-on
  double lastSoundEnd = 0;  // last release
  int stuckNotes = 0;       // notes still held at the end of the file
  std::set<int> melodicChannels;
  std::set<int> melodicKeys;
  size_t noteCount = 0;
};

Profile profile(const Song& song) {
  Profile p;
  p.length = seconds(song.lengthFrames);
  std::map<std::pair<int, int>, int> held;
  bool any = false;
  std::int64_t first = 0, lastRelease = 0;
  for (const Note& n : notesOf(song)) {
    auto key = std::make_pair(n.channel, n.key);
    if (n.velocity > 0) {
      if (!any) first = n.frame;
      any = true;
      ++held[key];
      ++p.noteCount;
      if (n.channel != kPercussionChannel) {
        p.melodicChannels.insert(n.channel);
        p.melodicKeys.insert(n.key);
      }
    } else if (held[key] > 0) {
      --held[key];
      lastRelease = std::max(lastRelease, n.frame);
    }
  }
  for (auto& [key, count] : held) p.stuckNotes += count;
  p.firstSound = seconds(first);
  p.lastSoundEnd = seconds(lastRelease);
  return p;
}

double meanVelocity(const Song& song, double from, double to) {
  double sum = 0;
  int count = 0;
  for (const Note& n : notesOf(song)) {
    const double at = seconds(n.frame);
    if (n.velocity > 0 && at >= from && at <= to) {
      sum += n.velocity;
      ++count;
    }
  }
  return count ? sum / count : 0;
}

std::string be(uint32_t v, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += char((v >> (8 * i)) & 0xFF);
  return out;
}

std::string chunk(const char* id, const std::string& body) { return id + be(uint32_t(body.size()), 4) + body; }

TEST(MusicProfile, ReportsStuckNotesAndLeavesPercussionOutOfTheTune) {
  // 120 per minute at 480 ticks a quarter: 960 ticks a second.
  static const char kTrack[] =
      "\x00\x90\x3c\x64"       // C on, held to the end
      "\x00\x91\x40\x64"       // E on
      "\x83\x60\x81\x40\x00"   // +480: E off
      "\x00\x99\x24\x70"       // kick
      "\x10\x89\x24\x40"       // +16: kick off
      "\x87\x40\xff\x2f\x00";  // +960: end
  const std::string track = chunk("MTrk", std::string(kTrack, sizeof kTrack - 1));
  const std::optional<Song> song =
      platform::midi::parseSong(chunk("MThd", be(0, 2) + be(1, 2) + be(480, 2)) + track, kRate);
  ASSERT_TRUE(song);
  const Profile p = profile(*song);
  EXPECT_EQ(p.stuckNotes, 1);
  EXPECT_EQ(p.melodicChannels, (std::set<int>{0, 1}));
  EXPECT_EQ(p.noteCount, 3u);
  EXPECT_DOUBLE_EQ(p.firstSound, 0.0);
  EXPECT_DOUBLE_EQ(p.lastSoundEnd, 496.0 / 960);
  EXPECT_DOUBLE_EQ(p.length, 1456.0 / 960);
}

// ---------------------------------------------------------------------------
// The pieces.

enum class Use {
  Loop,      // played with repeat: restarts from its first tick when it ends
  Fanfare,   // played once under a closing line; a key or its end moves on
  StaffRoll  // played once under the credits
};

struct Piece {
  const char* name;  // file name in midi/, case as the game spells it
  Use use;
};

const Piece kPieces[] = {
    {"title", Use::Loop},    {"Menu", Use::Loop},        {"C_Select", Use::Loop}, {"duel", Use::Loop},
    {"showdown", Use::Loop}, {"office", Use::Loop},      {"uncle", Use::Loop},    {"fear", Use::Loop},
    {"outside", Use::Loop},  {"flight", Use::Loop},      {"mountain", Use::Loop}, {"palacefl", Use::Loop},
    {"palace2", Use::Loop},  {"palacetop", Use::Loop},   {"gambler", Use::Loop},  {"lose1", Use::Loop},
    {"lose2", Use::Loop},    {"gameover", Use::Fanfare}, {"clear", Use::Fanfare}, {"temple_n", Use::Loop},
    {"reward", Use::Loop},   {"ending1", Use::Loop},     {"sorry", Use::Loop},    {"staff", Use::StaffRoll},
};

std::filesystem::path piecePath(const Piece& piece) {
  return std::filesystem::path(GAME_DIR) / "midi" / (std::string(piece.name) + ".qzm");
}

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How the file frames what the game's reader reads: the header's format and track count, and
// each track closed by its end-of-track event. The reader takes a cut track or a missing one
// without complaint; a piece must not depend on that.
std::string framingFault(const std::string& bytes) {
  auto u = [&](size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | uint8_t(bytes[at + i]);
    return v;
  };
  if (bytes.size() < 14 || bytes.compare(0, 4, "MThd") != 0 || u(4, 4) != 6) return "no 6-byte MThd header";
  const uint32_t format = u(8, 2), declared = u(10, 2);
  if (format > 1) return "format " + std::to_string(format);
  if (format == 0 && declared != 1) return "format 0 with " + std::to_string(declared) + " tracks";
  uint32_t tracks = 0;
  for (size_t at = 14; at < bytes.size();) {
    if (bytes.size() - at < 8) return "a chunk header cut short";
    const uint32_t length = u(at + 4, 4);
    if (length > bytes.size() - at - 8) return "a chunk longer than the file";
    if (bytes.compare(at, 4, "MTrk") == 0) {
      ++tracks;
      if (length < 3 || bytes.compare(at + 8 + length - 3, 3, "\xff\x2f\x00", 3) != 0)
        return "track " + std::to_string(tracks) + " without its end-of-track event";
    }
    at += 8 + length;
  }
  if (tracks != declared)
    return "header names " + std::to_string(declared) + " tracks, file holds " + std::to_string(tracks);
  return "";
}

std::string pieceName(const ::testing::TestParamInfo<Piece>& info) { return info.param.name; }

class MusicPiece : public ::testing::TestWithParam<Piece> {
 protected:
  void SetUp() override {
    const auto path = piecePath(GetParam());
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path << " is missing";
    const std::string bytes = readBytes(path);
    ASSERT_EQ(framingFault(bytes), "") << path;
    std::optional<Song> song = platform::midi::parseSong(bytes, kRate);
    ASSERT_TRUE(song) << path << " is not a piece the game can read";
    song_ = std::move(*song);
    profile_ = profile(song_);
  }
  Song song_;
  Profile profile_;
};

TEST_P(MusicPiece, LengthFitsWhereItPlays) {
  const double length = profile_.length;
  switch (GetParam().use) {
    case Use::Loop:
      // Long enough not to nag on repeat, short enough to come round within a scene.
      EXPECT_GE(length, 30.0);
      EXPECT_LE(length, 120.0);
      break;
    case Use::Fanfare:
      EXPECT_GE(length, 4.0);
      EXPECT_LE(length, 12.0);
      break;
    case Use::StaffRoll:
      // The roll scrolls 147 entries of 33 ticks at 16 ms, about 77.6 s, and leaves
      // when the music has ended: the piece should close with the roll.
      EXPECT_GE(length, 76.0);
      EXPECT_LE(length, 82.0);
      break;
  }
}

TEST_P(MusicPiece, SoundsAtOnceAndStopsAtItsEnd) {
  // A late start is dead air when a scene opens; a long tail is a gap on every
  // repeat, and holds up the closing line of a piece played once.
  EXPECT_LE(profile_.firstSound, 0.25);
  EXPECT_LE(profile_.length - profile_.lastSoundEnd, 0.5);
  EXPECT_EQ(profile_.stuckNotes, 0) << "notes left sounding at the end of the file";
}

TEST_P(MusicPiece, EveryVoiceKeepsItsOwnInstrument) {
  // Two parts sending programs to one channel fight over its instrument; a channel that
  // plays before its program is set sounds as whatever the last piece left there.
  std::map<int, std::set<int>> programsOfChannel;
  std::map<int, std::int64_t> firstProgram;
  for (const platform::midi::Event& e : song_.events)
    if ((e.status & 0xF0) == 0xC0) {
      const int channel = e.status & 0x0F;
      programsOfChannel[channel].insert(e.data1);
      if (!firstProgram.count(channel)) firstProgram[channel] = e.frame;
    }
  for (auto& [channel, programs] : programsOfChannel)
    EXPECT_EQ(programs.size(), 1u) << "channel " << channel + 1 << " changes its instrument";
  for (int channel : profile_.melodicChannels) {
    std::int64_t firstNote = 0;
    for (const Note& n : notesOf(song_))
      if (n.channel == channel && n.velocity > 0) {
        firstNote = n.frame;
        break;
      }
    ASSERT_TRUE(firstProgram.count(channel)) << "channel " << channel + 1 << " has no program";
    EXPECT_LE(firstProgram[channel], firstNote) << "channel " << channel + 1;
  }
}

TEST_P(MusicPiece, HasATuneWithHarmony) {
  // A melody over at least one more pitched part (harmony or bass), not a lone line.
  EXPECT_GE(profile_.melodicChannels.size(), 2u);
  EXPECT_GE(profile_.melodicKeys.size(), 10u);
  EXPECT_GE(profile_.noteCount, 30u);
}

std::vector<Piece> loopingPieces() {
  std::vector<Piece> loops;
  for (const Piece& piece : kPieces)
    if (piece.use == Use::Loop) loops.push_back(piece);
  return loops;
}

class LoopingPiece : public MusicPiece {};

TEST_P(LoopingPiece, LoopsWithoutAJumpInLevel) {
  // The end runs straight into the start: the two should be played at one level.
  const double length = profile_.length;
  const double start = meanVelocity(song_, 0, 4);
  const double end = meanVelocity(song_, length - 4, length);
  EXPECT_NEAR(start, end, 15.0);
}

INSTANTIATE_TEST_SUITE_P(Music, MusicPiece, ::testing::ValuesIn(kPieces), pieceName);
INSTANTIATE_TEST_SUITE_P(Music, LoopingPiece, ::testing::ValuesIn(loopingPieces()), pieceName);

TEST(Music, NoTwoPiecesShareContent) {
  std::map<std::string, std::string> seen;
  for (const Piece& piece : kPieces) {
    auto bytes = readBytes(piecePath(piece));
    ASSERT_FALSE(bytes.empty()) << piece.name;
    auto [at, fresh] = seen.emplace(std::move(bytes), piece.name);
    EXPECT_TRUE(fresh) << piece.name << " is a copy of " << at->second;
  }
}

}  // namespace
