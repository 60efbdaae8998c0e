// Music and sound: the MCI command interpreter, the MIDI reader, the music state machine on
// the recording media, and one run of the real audio path into SDL's disk driver.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "frame/frame.h"
#include "frame/ids.h"
#include "platform/audio/audio_sdl.h"
#include "platform/audio/mci.h"
#include "platform/audio/media_recording.h"
#include "platform/audio/midi_file.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sequencer.h"
#include "platform/audio/wav_check.h"
#include "platform/host/headless_host.h"
#include "support/damaged_files.h"
#include "support/file_size_limit.h"
#include "support/test_game.h"

namespace fs = std::filesystem;
using platform::RecordingMedia;
namespace mci = platform::mci;

namespace {

// ---------------------------------------------------------------------------------------
// Small files written by the tests

std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += char(b);
  return s;
}

std::string be(std::uint32_t v, int n) {
  std::string s;
  for (int i = n - 1; i >= 0; --i) s += char((v >> (8 * i)) & 0xFF);
  return s;
}

std::string varlen(std::uint32_t v) {
  std::string s(1, char(v & 0x7F));
  while (v >>= 7) s.insert(s.begin(), char(0x80 | (v & 0x7F)));
  return s;
}

struct Ev {
  std::uint32_t delta;
  std::string data;
};

const std::string kEndOfTrack = bytes({0xFF, 0x2F, 0x00});
std::string tempo(std::uint32_t usPerQuarter) { return bytes({0xFF, 0x51, 0x03}) + be(usPerQuarter, 3); }

std::string track(const std::vector<Ev>& events) {
  std::string body;
  for (const Ev& e : events) body += varlen(e.delta) + e.data;
  return "MTrk" + be(std::uint32_t(body.size()), 4) + body;
}

std::string smf(int format, std::uint16_t division, const std::vector<std::string>& tracks) {
  std::string s = "MThd" + be(6, 4) + be(format, 2) + be(std::uint32_t(tracks.size()), 2) + be(division, 2);
  for (const std::string& t : tracks) s += t;
  return s;
}

// Four piano notes, an eighth each at 120 beats a minute: one second in all.
std::string shortTune(int program = 0) {
  std::vector<Ev> ev = {{0, bytes({0xC0, program})}, {0, bytes({0xB0, 0x07, 0x7F})}};
  for (int key : {60, 64, 67, 72}) {
    ev.push_back({0, bytes({0x90, key, 0x70})});
    ev.push_back({240, bytes({0x80, key, 0x40})});
  }
  ev.push_back({0, kEndOfTrack});
  return smf(0, 480, {track(ev)});
}

// A 16-bit mono WAV at 22050 Hz: a square wave, loud enough to hear.
std::string squareWav(double seconds) {
  const int rate = 22050, frames = int(seconds * rate);
  std::string data;
  for (int i = 0; i < frames; ++i) {
    const std::int16_t v = (i / 25) % 2 ? 12000 : -12000;
    data += char(v & 0xFF);
    data += char((v >> 8) & 0xFF);
  }
  const auto le = [](std::uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
    return s;
  };
  return "RIFF" + le(36 + std::uint32_t(data.size()), 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) +
         le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(std::uint32_t(data.size()), 4) + data;
}

// ---------------------------------------------------------------------------------------
// The command interpreter, through the recording media (the real interpreter over a silent
// sequencer whose pieces last RecordingMedia::kPieceLengthMs).

TEST(MciCommands, AnswerEachCommandStringWithItsCode) {
  const std::string open = "open midi\\temporal.mid alias bgm";
  struct Case {
    std::vector<std::string> before;
    std::string command;
    int code;
    std::string reply;  // checked for status commands
  } cases[] = {
      // What the game sends, in any case.
      {{}, open, 0, ""},
      {{}, "OPEN midi\\temporal.mid ALIAS Bgm", 0, ""},
      {{open}, "play bgm notify", 0, ""},
      {{open, "play bgm notify"}, "status bgm mode", 0, "playing"},
      {{open, "play BGM"}, "Status Bgm Mode", 0, "playing"},
      {{open}, "status bgm mode", 0, "stopped"},
      {{open, "play bgm"}, "seek bgm to start", 0, ""},
      {{open, "play bgm", "seek bgm to start"}, "status bgm mode", 0, "stopped"},
      {{open, "play bgm", "stop bgm"}, "status bgm mode", 0, "stopped"},
      {{open, "close bgm"}, "status bgm mode", mci::kInvalidDeviceName, ""},
      {{open, "close bgm"}, open, 0, ""},
      {{}, "  open \"midi\\two words.mid\"   alias bgm  ", 0, ""},
      // Anything else, and the game's commands out of turn.
      {{}, "", mci::kMissingCommandString, ""},
      {{}, "   ", mci::kMissingCommandString, ""},
      {{open}, "dance bgm", mci::kUnrecognizedCommand, ""},
      {{}, "open", mci::kMissingDeviceName, ""},
      {{}, "open midi\\temporal.mid", mci::kMissingParameter, ""},
      {{}, "open midi\\temporal.mid alias", mci::kMissingParameter, ""},
      {{}, "open midi\\temporal.mid type sequencer alias bgm", mci::kUnrecognizedKeyword, ""},
      {{}, "open midi\\temporal.mid alias bgm wait", mci::kUnrecognizedKeyword, ""},
      {{}, "open \"midi\\temporal.mid alias bgm", mci::kNoClosingQuote, ""},
      {{open}, open, mci::kDuplicateAlias, ""},
      {{open}, "open midi\\temporal.mid alias other", mci::kDeviceOpen, ""},
      {{}, "play bgm notify", mci::kInvalidDeviceName, ""},
      {{open}, "play other notify", mci::kInvalidDeviceName, ""},
      {{open}, "play", mci::kMissingDeviceName, ""},
      {{open}, "play bgm from 1500", mci::kUnrecognizedKeyword, ""},
      {{}, "status bgm mode", mci::kInvalidDeviceName, ""},
      {{open}, "status bgm", mci::kMissingParameter, ""},
      {{open}, "status bgm position", mci::kUnrecognizedKeyword, ""},
      {{open}, "status bgm mode now", mci::kUnrecognizedKeyword, ""},
      {{open}, "seek bgm", mci::kMissingParameter, ""},
      {{open}, "seek bgm to end", mci::kUnrecognizedKeyword, ""},
      {{open}, "stop bgm notify", mci::kUnrecognizedKeyword, ""},
      {{}, "close bgm", mci::kInvalidDeviceName, ""},
      {{open}, "close all", mci::kInvalidDeviceName, ""},
  };
  for (const Case& c : cases) {
    RecordingMedia media;
    for (const std::string& b : c.before) ASSERT_EQ(media.mciSendString(b, nullptr), 0) << b;
    std::string reply = "stale";
    EXPECT_EQ(media.mciSendString(c.command, &reply), c.code) << "\"" << c.command << "\"";
    if (c.command.rfind("status", 0) == 0 || c.command.rfind("Status", 0) == 0 || c.code != 0) {
      EXPECT_EQ(reply, c.reply) << "\"" << c.command << "\"";
    }
  }
}

TEST(MciCommands, OpenHandsTheFileNameToTheSequencerAndCloseForgetsIt) {
  RecordingMedia media;
  ASSERT_EQ(media.mciSendString("open \"midi\\two words.mid\" alias bgm", nullptr), 0);
  EXPECT_EQ(media.pieceFile(), "midi\\two words.mid");
  ASSERT_EQ(media.mciSendString("close bgm", nullptr), 0);
  EXPECT_EQ(media.pieceFile(), "");
}

TEST(MciCommands, APieceAtItsEndPlaysAgainFromTheStart) {
  RecordingMedia media;
  std::string reply;
  ASSERT_EQ(media.mciSendString("open midi\\temporal.mid alias bgm", nullptr), 0);
  ASSERT_EQ(media.mciSendString("play bgm notify", nullptr), 0);
  media.endPiece();
  media.mciSendString("status bgm mode", &reply);
  EXPECT_EQ(reply, "stopped");
  ASSERT_EQ(media.mciSendString("seek bgm to start", nullptr), 0);
  ASSERT_EQ(media.mciSendString("play bgm notify", nullptr), 0);
  media.mciSendString("status bgm mode", &reply);
  EXPECT_EQ(reply, "playing");
  EXPECT_EQ(media.playCount(), 2);
}

TEST(MciCommands, ExecuteShowsTheFailureNamingTheCommand) {
  RecordingMedia media;
  EXPECT_FALSE(media.mciExecute("seek bgm to start"));
  ASSERT_EQ(media.shown().size(), 1u);
  EXPECT_NE(media.shown()[0].find("seek bgm to start"), std::string::npos);
  EXPECT_EQ(media.mciSendString("stop bgm", nullptr), mci::kInvalidDeviceName);
  EXPECT_EQ(media.shown().size(), 1u) << "mciSendString shows nothing";
}

// A piece never ends while it is held: an end told during the pause is seen once the pause
// ends, as when the real sequencer is held at the very end of a piece.
TEST(MciCommands, APieceHeldAtItsEndEndsOnlyWhenItGoesOn) {
  RecordingMedia media;
  const auto mode = [&] {
    std::string reply;
    EXPECT_EQ(media.mciSendString("status bgm mode", &reply), 0);
    return reply;
  };
  ASSERT_EQ(media.mciSendString("open midi\\temporal.mid alias bgm", nullptr), 0);
  ASSERT_EQ(media.mciSendString("play bgm notify", nullptr), 0);
  EXPECT_FALSE(media.paused());
  media.pause(true);
  media.pause(true);
  EXPECT_TRUE(media.paused());
  media.endPiece();
  EXPECT_EQ(mode(), "playing") << "held";
  EXPECT_TRUE(media.piecePlaying());
  // Playing from the end while held ends only when let go, too.
  ASSERT_EQ(media.mciSendString("play bgm notify", nullptr), 0);
  EXPECT_EQ(mode(), "playing");
  media.pause(false);
  EXPECT_FALSE(media.paused());
  EXPECT_EQ(mode(), "stopped") << "the end, once the pause is over";
  media.pause(false);
  EXPECT_EQ(mode(), "stopped");

  // Sought to its start during the pause, the piece rests there stopped, and plays on when
  // played (not ending when the pause ends).
  ASSERT_EQ(media.mciSendString("seek bgm to start", nullptr), 0);
  ASSERT_EQ(media.mciSendString("play bgm notify", nullptr), 0);
  media.pause(true);
  media.endPiece();
  ASSERT_EQ(media.mciSendString("seek bgm to start", nullptr), 0);
  ASSERT_EQ(media.mciSendString("play bgm notify", nullptr), 0);
  media.pause(false);
  EXPECT_EQ(mode(), "playing");
  // Without a pause, the end is seen at once as ever.
  media.endPiece();
  EXPECT_EQ(mode(), "stopped");
}

// The recording media keeps what the player's menu told it: the pause, the volumes as told,
// and the cues, bounded like its other records.
TEST(MciCommands, TheRecordingMediaKeepsTheMenusControls) {
  RecordingMedia media;
  EXPECT_EQ(media.musicVolume(), 100);
  EXPECT_EQ(media.effectsVolume(), 100);
  media.setVolumes(30, 170);
  EXPECT_EQ(media.musicVolume(), 30);
  EXPECT_EQ(media.effectsVolume(), 170);
  media.pause(true);
  media.keepLatest(10);
  for (int i = 0; i < 100; ++i) media.playCue("se\\" + std::to_string(i) + ".wav");
  EXPECT_LE(media.cues().size(), 20u);
  EXPECT_GE(media.cues().size(), 10u);
  EXPECT_EQ(media.cues().back(), "se\\99.wav");
  EXPECT_TRUE(media.effects().empty()) << "a cue is not an effect";
  media.clearRecords();
  EXPECT_TRUE(media.cues().empty());
  EXPECT_TRUE(media.paused()) << "the pause and the volumes are state, not records";
  EXPECT_EQ(media.musicVolume(), 30);
}

// ---------------------------------------------------------------------------------------
// Standard MIDI files

TEST(MidiReader, TimesFollowTheTempoMapAndTheTimeBase) {
  constexpr int kRate = 44100;
  const std::string noteOn = bytes({0x90, 60, 100}), noteOff = bytes({0x80, 60, 0});
  struct Case {
    const char* what;
    std::string file;
    std::int64_t lastNoteMs;  // time of the last note event
    std::int64_t lengthMs;
  } cases[] = {
      {"default tempo: 480 ticks are half a second",
       smf(0, 480, {track({{0, noteOn}, {960, noteOff}, {0, kEndOfTrack}})}), 1000, 1000},
      {"a tempo change halfway",
       smf(0, 480,
           {track({{0, noteOn}, {480, tempo(250000)}, {0, bytes({0x90, 62, 100})}, {480, noteOff}, {0, kEndOfTrack}})}),
       750, 750},
      {"the tempo track rules the other tracks",
       smf(1, 96,
           {track({{0, tempo(1000000)}, {0, kEndOfTrack}}), track({{0, noteOn}, {96, noteOff}, {0, kEndOfTrack}})}),
       1000, 1000},
      {"running status",
       smf(0, 480, {track({{0, noteOn}, {480, bytes({62, 100})}, {480, bytes({62, 0})}, {0, kEndOfTrack}})}), 1000,
       1000},
      {"a rest before the end of track counts", smf(0, 480, {track({{0, noteOn}, {480, noteOff}, {480, kEndOfTrack}})}),
       500, 1000},
      {"the longest track decides",
       smf(1, 480, {track({{0, noteOn}, {480, noteOff}, {0, kEndOfTrack}}), track({{1920, kEndOfTrack}})}), 500, 2000},
      {"a track cut short keeps what was read", smf(0, 480, {track({{0, noteOn}, {960, noteOff}}).substr(0, 8 + 7)}), 0,
       0},
      {"unknown chunks are skipped",
       "MThd" + be(6, 4) + be(0, 2) + be(1, 2) + be(480, 2) + "XTRA" + be(3, 4) + "abc" +
           track({{0, noteOn}, {960, noteOff}, {0, kEndOfTrack}}),
       1000, 1000},
  };
  for (const Case& c : cases) {
    const std::optional<platform::midi::Song> song = platform::midi::parseSong(c.file, kRate);
    ASSERT_TRUE(song) << c.what;
    ASSERT_FALSE(song->events.empty()) << c.what;
    EXPECT_EQ(song->msOfFrame(song->events.back().frame), c.lastNoteMs) << c.what;
    EXPECT_EQ(song->msOfFrame(song->lengthFrames), c.lengthMs) << c.what;
    for (std::size_t i = 1; i < song->events.size(); ++i)
      EXPECT_LE(song->events[i - 1].frame, song->events[i].frame) << c.what << ": events in time order";
  }
}

// The game's pieces are formats 0 and 1 in ticks per quarter note, named for the game, not
// ".mid": anything else is refused.
TEST(MidiReader, RecognisesTheGamesKindOfFileByContentAlone) {
  const std::string plain = shortTune();
  const auto song = platform::midi::parseSong(plain, 48000);
  ASSERT_TRUE(song);
  EXPECT_EQ(song->msOfFrame(song->lengthFrames), 1000);
  EXPECT_EQ(song->events.size(), 10u);

  const std::string oneNote = track({{0, bytes({0x90, 60, 100})}, {480, bytes({0x80, 60, 0})}, {0, kEndOfTrack}});
  const std::string riff = "RIFF" + std::string("\0\0\0\0", 4) + "RMID" + "data" +
                           std::string{char(plain.size() & 0xFF), char((plain.size() >> 8) & 0xFF), 0, 0} + plain;
  struct Case {
    const char* what;
    std::string file;
  } refused[] = {
      {"nothing", ""},
      {"a WAV file", squareWav(0.01)},
      {"division 0", "MThd" + be(6, 4) + be(0, 2) + be(1, 2) + be(0, 2)},
      {"SMPTE time", smf(0, 0xE728, {oneNote})},
      {"format 2", smf(2, 480, {oneNote})},
      {"a RIFF RMID file", riff},
  };
  for (const Case& c : refused) EXPECT_FALSE(platform::midi::parseSong(c.file, 44100)) << c.what;
}

// What is wrong with a file is said in words that follow its name: why it is refused, or
// the first damage of one read all the same; nothing for a whole file.
TEST(MidiReader, SaysWhatIsWrongWithADamagedFile) {
  const std::string whole = shortTune();  // one track of 47 bytes
  const std::string oneNote = track({{0, bytes({0x90, 60, 100})}, {480, bytes({0x80, 60, 0})}, {0, kEndOfTrack}});
  struct Case {
    const char* what;
    std::string file;
    bool read;
    std::string problem;
  } cases[] = {
      {"a whole file", whole, true, ""},
      {"cut in its track", whole.substr(0, whole.size() - 5), true,
       "track 1 is cut short: 42 of its 47 bytes are there"},
      {"cut after its track's header", whole.substr(0, 22), true, "track 1 is cut short: 0 of its 47 bytes are there"},
      {"a track without its end", smf(0, 480, {track({{0, bytes({0x90, 60, 100})}})}), true,
       "track 1 ends without its end-of-track event"},
      {"a stray byte where an event begins", smf(0, 480, {track({{0, bytes({0xF4})}, {0, kEndOfTrack}})}), true,
       "track 1 has the byte 0xF4 where an event begins (byte 1 of the track)"},
      {"a data byte with no status before it", smf(0, 480, {track({{0, bytes({60, 100})}, {0, kEndOfTrack}})}), true,
       "track 1 has a data byte where an event begins (byte 1 of the track)"},
      {"fewer tracks than its header names", smf(1, 480, {oneNote, oneNote}).substr(0, 14 + oneNote.size()), true,
       "it holds only 1 of its 2 tracks"},
      {"garbage", testing_support::randomBytes(3000), false, "no MIDI header at its start"},
      {"its header cut short", whole.substr(0, 10), false, "its MIDI header is cut short"},
      {"format 2", smf(2, 480, {oneNote}), false, "format 2, where the game plays formats 0 and 1"},
      {"SMPTE time", smf(0, 0xE728, {oneNote}), false,
       "its time is in SMPTE frames, where the game plays ticks per quarter note"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problem = "not cleared";
    EXPECT_EQ(platform::midi::parseSong(c.file, 44100, &problem).has_value(), c.read);
    EXPECT_EQ(problem, c.problem);
  }
}

TEST(MidiReader, KeepsSystemExclusiveMessagesWithoutTheirFraming) {
  const std::string gmOn = bytes({0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
  const auto song =
      platform::midi::parseSong(smf(0, 480, {track({{0, gmOn}, {0, bytes({0x90, 60, 1})}, {0, kEndOfTrack}})}), 44100);
  ASSERT_TRUE(song);
  ASSERT_EQ(song->events.size(), 2u);
  EXPECT_EQ(song->events[0].status, 0xF0);
  ASSERT_EQ(song->sysex.size(), 1u);
  EXPECT_EQ(song->sysex[0], (std::vector<std::uint8_t>{0x7E, 0x7F, 0x09, 0x01}));
}

TEST(MidiReader, ExtremeTemposAndDeltaTimesSaturateInsteadOfOverflowing) {
  // The slowest tempo at one tick a quarter, with the longest delta times: a piece far longer
  // than any clock can count.
  std::vector<Ev> ev = {{0, tempo(0xFFFFFF)}};
  for (int i = 0; i < 64; ++i) ev.push_back({0x0FFFFFFF, bytes({0x90, 60, 100})});
  ev.push_back({0x0FFFFFFF, kEndOfTrack});
  const auto song = platform::midi::parseSong(smf(0, 1, {track(ev)}), 192000);
  ASSERT_TRUE(song);
  EXPECT_EQ(song->lengthFrames, platform::midi::kLatestFrame);
  for (const platform::midi::Event& e : song->events) EXPECT_LE(e.frame, song->lengthFrames);
  EXPECT_GT(song->msOfFrame(song->lengthFrames), 0);
  EXPECT_EQ(song->frameOfMs(INT64_MAX), INT64_MAX) << "a position asked for by a command";
  EXPECT_EQ(song->msOfFrame(INT64_MAX), INT64_MAX / 192000 * 1000 + INT64_MAX % 192000 * 1000 / 192000);
}

// ---------------------------------------------------------------------------------------
// Sound effect files

TEST(WavCheck, AcceptsTheFormsWeShipAndRefusesDamagedHeaders) {
  const auto le = [](std::uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
    return s;
  };
  // A WAV file from its format chunk's fields and the data chunk's claimed and real size.
  const auto wav = [&](int tag, int channels, std::uint32_t rate, int bits, std::uint32_t claimed, std::uint32_t real) {
    const std::string fmt = le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * channels * bits / 8, 4) +
                            le(channels * bits / 8, 2) + le(bits, 2);
    return "RIFF" + le(4 + 8 + 16 + 8 + real, 4) + "WAVE" + "fmt " + le(16, 4) + fmt + "data" + le(claimed, 4) +
           std::string(real, '\0');
  };
  struct Case {
    const char* what;
    std::string file;
    const char* refusal;  // a part of the reason, or "" when accepted
  } cases[] = {
      {"16-bit mono PCM, as the game's effects", squareWav(0.01), ""},
      {"8-bit stereo PCM", wav(1, 2, 8000, 8, 64, 64), ""},
      {"32-bit float at 192 kHz", wav(3, 1, 192000, 32, 64, 64), ""},
      {"an odd chunk before the format",
       "RIFF" + le(100, 4) + "WAVE" + "LIST" + le(3, 4) + "abc" + std::string(1, '\0') +
           wav(1, 1, 22050, 16, 4, 4).substr(12),
       ""},
      {"a sample rate of 16 MHz", wav(1, 1, 16326464, 16, 64, 64), "16326464 Hz"},
      {"a sample rate of 4 kHz", wav(1, 1, 4000, 16, 64, 64), "4000 Hz"},
      {"MS-ADPCM", wav(2, 2, 44100, 4, 64, 64), "neither PCM nor float"},
      {"six channels", wav(1, 6, 44100, 16, 60, 60), "6 channels"},
      {"no channels", wav(1, 0, 44100, 16, 0, 0), "0 channels"},
      {"12-bit samples", wav(1, 1, 44100, 12, 60, 60), "12-bit"},
      {"data claiming 4 GB", wav(1, 1, 44100, 16, 0xFFFFFFF0u, 64), "past the end"},
      {"data cut short", wav(1, 1, 44100, 16, 100, 64), "36 bytes past the end"},
      {"no data chunk", wav(1, 1, 44100, 16, 0, 0).substr(0, 36), "no sound data"},
      {"no format chunk", "RIFF" + le(12, 4) + "WAVE" + "data" + le(0, 4), "before its format"},
      {"not a WAV file at all", shortTune(), "not a WAV file"},
      {"nothing", "", "not a WAV file"},
  };
  for (const Case& c : cases) {
    const std::string why = platform::checkWav(c.file);
    if (*c.refusal == 0)
      EXPECT_EQ(why, "") << c.what;
    else
      EXPECT_NE(why.find(c.refusal), std::string::npos) << c.what << ": " << why;
  }
}

// ---------------------------------------------------------------------------------------
// The music state machine on the recording media

const std::string kTemp = "midi/temporal.mid";

TEST(MidiReader, ReadsEveryPieceOfTheGame) {
  std::vector<fs::path> pieces;
  for (const auto& entry : fs::directory_iterator(fs::path(GAME_DIR) / "midi"))
    if (entry.path().extension() == ".qzm") pieces.push_back(entry.path());
  ASSERT_FALSE(pieces.empty());
  for (const fs::path& piece : pieces) {
    std::ifstream in(piece, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string problem;
    const std::optional<platform::midi::Song> song = platform::midi::parseSong(data, 44100, &problem);
    ASSERT_TRUE(song) << piece;
    EXPECT_EQ(problem, "") << piece << ": nothing is said of a whole piece";
    const auto& events = song->events;
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const auto& e) { return (e.status & 0xF0) == 0x90 && e.data2 > 0; }))
        << piece << ": no note";
    EXPECT_TRUE(std::is_sorted(events.begin(), events.end(), [](const auto& a, const auto& b) {
      return a.frame < b.frame;
    })) << piece;
    EXPECT_GE(song->msOfFrame(song->lengthFrames), 1000) << piece;
    EXPECT_GE(song->lengthFrames, events.back().frame) << piece;
  }
}

struct MusicTest : ::testing::Test {
  MusicTest()
      : game([this] {
          auto m = std::make_unique<RecordingMedia>();
          media = m.get();
          return testing_support::TestGameOptions{.withSettings = false, .start = false, .media = std::move(m)};
        }()) {
    game.folder.write("midi/first.qzm", shortTune());
    game.folder.write("midi/second.qzm", smf(0, 96, {track({{0, bytes({0x90, 40, 90})}, {96, kEndOfTrack}})}));
  }
  GameState& g() { return game.g(); }
  std::vector<std::string> commands() const { return media->commands(); }

  RecordingMedia* media = nullptr;
  testing_support::TestGame game;
};

const std::vector<std::string> kStart = {"open midi\\temporal.mid alias bgm", "play bgm notify"};

TEST_F(MusicTest, APieceThatPlaysOnceClosesAndTakesItsCopyAlongAtItsEnd) {
  Midiplay(g(), "midi\\first.qzm", kPlayOnce);
  EXPECT_TRUE(g().musicPlaying);
  EXPECT_EQ(g().musicRepeat, kPlayOnce);
  EXPECT_EQ(commands(), kStart);
  EXPECT_EQ(game.folder.read(kTemp), shortTune()) << "the piece plays from its copy";

  midiw_Timer(g());
  EXPECT_TRUE(g().musicPlaying) << "still playing";
  media->endPiece();
  media->clearRecords();
  midiw_Timer(g());
  EXPECT_FALSE(g().musicPlaying);
  EXPECT_EQ(commands(), (std::vector<std::string>{"status bgm mode", "stop bgm", "close bgm"}));
  EXPECT_FALSE(media->sent()[0].execute);
  EXPECT_TRUE(media->sent()[1].execute && media->sent()[2].execute);
  EXPECT_FALSE(game.folder.exists(kTemp));

  media->clearRecords();
  midiw_Timer(g());
  EXPECT_TRUE(commands().empty()) << "nothing to watch";
}

TEST_F(MusicTest, ARepeatingPieceStartsAgainAtEachEnd) {
  Midiplay(g(), "midi\\first.qzm", kLoop);
  EXPECT_EQ(g().musicRepeat, kLoop);
  for (int round = 0; round < 2; ++round) {
    media->endPiece();
    media->clearRecords();
    midiw_Timer(g());
    EXPECT_EQ(commands(), (std::vector<std::string>{"status bgm mode", "seek bgm to start", "play bgm notify"}));
    EXPECT_TRUE(media->sent()[1].execute && media->sent()[2].execute);
    EXPECT_TRUE(g().musicPlaying);
    EXPECT_TRUE(media->piecePlaying());
    EXPECT_TRUE(game.folder.exists(kTemp));
  }
  EXPECT_EQ(media->playCount(), 3);

  midistop(g());
  EXPECT_FALSE(game.folder.exists(kTemp));
  EXPECT_EQ(media->pieceFile(), "");
}

TEST_F(MusicTest, OnlyARepeatFlagOfOneRepeats) {
  Midiplay(g(), "midi\\first.qzm", MusicRepeat{2});  // a value without a name
  EXPECT_EQ(g().musicRepeat, kPlayOnce);
}

TEST_F(MusicTest, ANewPieceWhilePlayingIsIgnored) {
  Midiplay(g(), "midi\\first.qzm", kLoop);
  media->clearRecords();
  Midiplay(g(), "midi\\second.qzm", kPlayOnce);
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(g().musicRepeat, kLoop);
  EXPECT_EQ(game.folder.read(kTemp), shortTune());

  midistop(g());
  Midiplay(g(), "midi\\second.qzm", kPlayOnce);
  EXPECT_TRUE(g().musicPlaying) << "after a stop, the next piece plays";
  EXPECT_NE(game.folder.read(kTemp), shortTune());
}

TEST_F(MusicTest, AFailedOpenLeavesNoMusicAndTheCopyForTheNextStart) {
  media->failNext("open");
  Midiplay(g(), "midi\\first.qzm", kLoop);
  EXPECT_FALSE(g().musicPlaying);
  EXPECT_EQ(commands(), std::vector<std::string>{kStart[0]});
  EXPECT_TRUE(game.folder.exists(kTemp));

  media->clearRecords();
  midistop(g());
  EXPECT_TRUE(commands().empty());
  EXPECT_TRUE(game.folder.exists(kTemp)) << "a stop acts only on a playing piece";

  Midiplay(g(), "midi\\second.qzm", kPlayOnce);
  EXPECT_TRUE(g().musicPlaying);
  EXPECT_NE(game.folder.read(kTemp), shortTune()) << "the next start replaces the copy";
}

TEST_F(MusicTest, AFailedPlayClosesTheDevice) {
  media->failNext("play");
  Midiplay(g(), "midi\\first.qzm", kPlayOnce);
  EXPECT_FALSE(g().musicPlaying);
  EXPECT_EQ(commands(), (std::vector<std::string>{kStart[0], kStart[1], "close bgm"}));
  EXPECT_TRUE(media->sent()[2].execute);
  EXPECT_EQ(media->pieceFile(), "");
  EXPECT_TRUE(media->shown().empty()) << "the close itself went through";
}

TEST_F(MusicTest, AFailingStatusLeavesThePieceAlone) {
  Midiplay(g(), "midi\\first.qzm", kPlayOnce);
  media->endPiece();
  media->failNext("status");
  midiw_Timer(g());
  EXPECT_TRUE(g().musicPlaying);
  midiw_Timer(g());
  EXPECT_FALSE(g().musicPlaying) << "the next tick sees the end";
}

TEST_F(MusicTest, AStopGoesOnThroughFailuresAndShowsThem) {
  Midiplay(g(), "midi\\first.qzm", kLoop);
  media->failNext("stop");
  media->failNext("close");
  midistop(g());
  EXPECT_FALSE(g().musicPlaying);
  EXPECT_FALSE(game.folder.exists(kTemp));
  ASSERT_EQ(media->shown().size(), 2u);
  EXPECT_NE(media->shown()[0].find("stop bgm"), std::string::npos);
}

TEST_F(MusicTest, AStopWithNothingPlayingTouchesNothing) {
  game.folder.write(kTemp, "left over");
  midistop(g());
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(game.folder.read(kTemp), "left over");
}

TEST_F(MusicTest, AMissingPieceEndsTheGameNamingIt) {
  EXPECT_THROW(Midiplay(g(), "midi\\nowhere.qzm", kLoop), platform::FatalError);
  EXPECT_NE(game.host.lastFatal.find("nowhere"), std::string::npos);
  EXPECT_TRUE(commands().empty());
}

// A copy that cannot be written (a full disk, a per-user folder that cannot be made) costs
// the piece and nothing more: one line on standard error naming the piece and the failure,
// no box, the game plays on without music and plays the next piece once it can.
TEST(MusicCopy, ACopyThatCannotBeWrittenLeavesOnlyTheMusicOut) {
  testing_support::TempGameFolder elsewhere;
  elsewhere.write("a-file", "not a folder");
  struct Case {
    const char* what;
    fs::path userData;  // the per-user folder the copy goes to, when set
    rlim_t fileSizeLimit;
    const char* failure;
  } cases[] = {
      {"the disk fills part way", {}, 4096, "File too large"},
      {"the per-user folder cannot be made", elsewhere.path() / "a-file" / "dicepalace", RLIM_INFINITY,
       "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto owned = std::make_unique<RecordingMedia>();
    RecordingMedia& media = *owned;
    testing_support::TestGame game(testing_support::TestGameOptions{
        .withSettings = false, .start = false, .media = std::move(owned), .userData = c.userData});
    // Longer than the limit, which the line on standard error (captured in a file) is not.
    game.folder.write("midi/first.qzm", shortTune() + std::string(std::size_t(64) << 10, '\0'));
    testing::internal::CaptureStderr();
    {
      std::optional<testing_support::FileSizeLimit> limit;
      if (c.fileSizeLimit != RLIM_INFINITY) limit.emplace(c.fileSizeLimit);
      EXPECT_NO_THROW(Midiplay(game.g(), "midi\\first.qzm", kLoop));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(game.g().musicPlaying);
    EXPECT_TRUE(media.commands().empty());
    EXPECT_FALSE(game.host.quitStatus.has_value());
    EXPECT_EQ(game.host.lastFatal, "");
    const std::string piece = (game.folder.path() / "midi" / "first.qzm").string();
    EXPECT_EQ(said.rfind("dicepalace: " + piece + ": cannot copy to ", 0), 0u) << said;
    EXPECT_NE(said.find(std::string(c.failure) + "; playing on without music\n"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    for (const auto& entry : fs::directory_iterator(game.folder.path() / "midi")) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name != "temporal.mid" && name[0] != '.') << name << ": neither the copy nor a temporary is left";
    }

    // The watch and a stop find nothing to do; once the copy can be made, the next piece plays.
    midiw_Timer(game.g());
    midistop(game.g());
    EXPECT_TRUE(media.commands().empty());
    if (c.userData.empty()) {
      Midiplay(game.g(), "midi\\first.qzm", kLoop);
      EXPECT_TRUE(game.g().musicPlaying);
      EXPECT_EQ(media.commands(), kStart);
    }
  }
}

TEST_F(MusicTest, ACopyThatCannotBeRemovedEndsTheGameSilently) {
  fs::create_directory(game.folder.path() / "midi" / "temporal.mid");
  game.folder.write("midi/temporal.mid/inside", "x");
  Midiplay(g(), "midi\\first.qzm", kLoop);
  EXPECT_EQ(game.host.quitStatus, 1);
  EXPECT_TRUE(game.host.lastFatal.empty());
  EXPECT_TRUE(commands().empty());
  EXPECT_FALSE(g().musicPlaying);
}

TEST_F(MusicTest, ClosingTheWindowStopsMusicAndEffectAndLeavesNoCopy) {
  Midiplay(g(), "midi\\first.qzm", kLoop);
  media->clearRecords();
  Form_Unload(g(), 0);
  EXPECT_FALSE(g().musicPlaying);
  EXPECT_FALSE(game.folder.exists(kTemp));
  EXPECT_EQ(commands(), (std::vector<std::string>{"stop bgm", "close bgm"}));
  EXPECT_EQ(media->effects(), std::vector<std::string>{""});
}

TEST_F(MusicTest, SoundTableAndEffectsByNumber) {
  // By number, as the markup names them: named sounds, two numbers sharing a file, gaps, and
  // numbers past either end.
  for (int id : {22, 5, 12, 4, 9, 99, 100, -1, 10000, 0}) Soundpl(g(), Sound{id});
  Soundst(g());
  EXPECT_EQ(media->effects(), (std::vector<std::string>{"se\\open.wav", "se\\Atack2.wav", "se\\Atack2.wav",
                                                        "se\\Title.wav", "se\\Decision.wav", ""}))
      << "gaps and numbers outside the table play nothing";
}

// The player's menu holds the media: the music watch never sees the piece end meanwhile, and
// sees its end once the pause is over.
TEST_F(MusicTest, TheWatchSeesNoEndWhileThePieceIsHeld) {
  Midiplay(g(), "midi\\first.qzm", kPlayOnce);
  media->pause(true);
  media->endPiece();
  for (int i = 0; i < 3; ++i) midiw_Timer(g());
  EXPECT_TRUE(g().musicPlaying);
  EXPECT_TRUE(game.folder.exists(kTemp));
  media->pause(false);
  midiw_Timer(g());
  EXPECT_FALSE(g().musicPlaying);
  EXPECT_FALSE(game.folder.exists(kTemp));
}

// Every number the four digits of "Ｓnnnn" can spell is a sound with an entry of its own in
// the table; a number outside them is none.
TEST_F(MusicTest, MarkupSoundNumbersAllHaveTableEntries) {
  for (int n : {0, 22, 9999}) {
    const std::optional<Sound> sound = soundNumbered(n);
    ASSERT_TRUE(sound) << n;
    EXPECT_EQ(number(*sound), n);
  }
  for (int n : {-1, 10000}) EXPECT_FALSE(soundNumbered(n)) << n;
}

// ---------------------------------------------------------------------------------------
// The real audio path

// Sets environment variables for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SdlMedia, WithoutASoundDeviceMusicFailsAndTheGameGoesOn) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  testing_support::TestGame game(testing_support::TestGameOptions{
      .withSettings = false, .start = false, .media = platform::makeSdlMedia(platform::GameFolder())});
  game.folder.write("midi/first.qzm", shortTune());
  Midiplay(game.g(), "midi\\first.qzm", kLoop);
  EXPECT_FALSE(game.g().musicPlaying);
  midiw_Timer(game.g());
  midistop(game.g());
  Soundpl(game.g(), kSoundDecision);
  Soundst(game.g());
}

// Loudest sample among the float stereo frames of a byte range.
float peak(const std::string& raw, std::size_t from, std::size_t to) {
  float best = 0;
  from -= from % 4;
  for (std::size_t i = from; i + 4 <= to && i + 4 <= raw.size(); i += 4) {
    float v;
    std::memcpy(&v, raw.data() + i, 4);
    if (std::isfinite(v)) best = std::max(best, std::fabs(v));
  }
  return best;
}

// The game's sequencer and synthesizer behind the music commands, on a sound device that is
// never started: the test renders the blocks the device would ask for, under its lock as the
// device's callback would, so the piece's time is the test's own.
struct RenderedMedia : platform::Media {
  static constexpr int kRate = 44100;
  static constexpr int kBlock = 1024;
  explicit RenderedMedia(const fs::path& root)
      : folder(root), device(openDevice()), sequencer(folder, device, kRate), mci(sequencer) {
    sequencer.startLoading();
  }
  ~RenderedMedia() override {
    sequencer.finishLoading();
    if (device) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  static SDL_AudioDeviceID openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlock;
    want.callback = [](void*, Uint8* stream, int len) { std::memset(stream, 0, std::size_t(len)); };
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // left paused
  }
  int mciSendString(std::string_view command, std::string* reply) override { return mci.send(command, reply); }
  bool mciExecute(std::string_view command) override {
    return mci.execute(command, [this](const std::string& m) { shown.push_back(m); });
  }
  void sndPlaySound(std::string_view) override {}

  // Renders one block; the loudest sample in it.
  float block() {
    std::vector<float> out(2 * kBlock, 0.0f), scratch(2 * kBlock);
    SDL_LockAudioDevice(device);
    sequencer.render(out.data(), kBlock, scratch.data());
    SDL_UnlockAudioDevice(device);
    float loudest = 0;
    for (float v : out) loudest = std::max(loudest, std::fabs(v));
    return loudest;
  }
  // Blocks until the piece has played to its end: the loudest sample of the first `opening`
  // frames and of the whole. Nothing when it never ends.
  std::optional<std::pair<float, float>> toTheEnd(std::int64_t opening) {
    float start = 0, whole = 0;
    for (std::int64_t rendered = 0; sequencer.playing(); rendered += kBlock) {
      if (rendered > 10 * kRate) return std::nullopt;
      const float loudest = block();
      if (rendered < opening) start = std::max(start, loudest);
      whole = std::max(whole, loudest);
    }
    return std::make_pair(start, whole);
  }

  platform::GameFolder folder;
  SDL_AudioDeviceID device;
  platform::Sequencer sequencer;
  platform::MciInterpreter mci;
  std::vector<std::string> shown;
};

// A looping piece on the real sequencer: when it has played to its end, the music watch
// starts it again from its start, and it sounds from its first note again.
TEST(Sequencer, ALoopingPieceRepeatsFromItsStart) {
  if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already runs in this process under another driver";
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  testing_support::TempGameFolder folder;
  folder.write("midi/tune.mid", shortTune());
  const std::int64_t length = platform::midi::parseSong(shortTune(), RenderedMedia::kRate)->lengthFrames;
  auto owned = std::make_unique<RenderedMedia>(folder.path());
  RenderedMedia& media = *owned;
  ASSERT_NE(media.device, 0u) << SDL_GetError();
  platform::HeadlessHost host(folder.path(), std::move(owned));
  GameState g(host);
  const auto mode = [&] {
    std::string m;
    media.mciSendString("status bgm mode", &m);
    return m;
  };

  Midiplay(g, "midi\\tune.mid", kLoop);
  ASSERT_TRUE(g.musicPlaying);
  // The soundfont and the piece's instruments are read on the loader thread; until then the
  // piece waits at its start. This is the only wait on real time.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (media.sequencer.position() == 0 && std::chrono::steady_clock::now() < giveUp) {
    media.block();
    if (media.sequencer.position() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_GT(media.sequencer.position(), 0) << "the synthesizer never loaded";
  ASSERT_EQ(media.sequencer.position(), RenderedMedia::kBlock) << "the first block played from the start";

  const auto first = media.toTheEnd(0);
  ASSERT_TRUE(first) << "the piece never ends";
  EXPECT_GT(first->second, 0.02f) << "the first time through";
  EXPECT_EQ(media.sequencer.position(), length);
  EXPECT_EQ(mode(), "stopped");
  // The music watch comes late: the last notes have died away before it restarts the piece.
  float tail = 1;
  for (int i = 0; i < 4 * RenderedMedia::kRate / RenderedMedia::kBlock; ++i) tail = media.block();
  EXPECT_LT(tail, 1e-3f) << "silence before the repeat";
  midiw_Timer(g);
  EXPECT_TRUE(g.musicPlaying);
  EXPECT_EQ(mode(), "playing") << "started again";
  EXPECT_EQ(media.sequencer.position(), 0);

  // The first quarter of a second holds the first note: heard again means played from the start.
  const auto second = media.toTheEnd(RenderedMedia::kRate / 4);
  ASSERT_TRUE(second);
  EXPECT_GT(second->first, 0.02f) << "the second time through opens with its first note";
  EXPECT_EQ(media.sequencer.position(), length);
  midiw_Timer(g);
  EXPECT_EQ(mode(), "playing") << "and again";
  midistop(g);
  EXPECT_FALSE(g.musicPlaying);
  EXPECT_TRUE(media.shown.empty());
}

TEST(SdlMedia, MusicAndEffectsReachTheDevice) {
  if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already runs in this process under another driver";
  testing_support::TempGameFolder folder;
  const fs::path out = folder.path() / "mixed.raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
  folder.write("midi/tune.mid", shortTune());
  // Not in se/: the temporary folder's se/ is the build's own, linked.
  fs::create_directories(folder.path() / "effects");
  folder.write("effects/square.wav", squareWav(0.15));

  std::vector<std::string> shown;
  auto media =
      platform::makeSdlMedia(platform::GameFolder(folder.path()), [&](const std::string& m) { shown.push_back(m); });
  const auto written = [&] {
    std::error_code ec;
    const auto n = fs::file_size(out, ec);
    return ec ? std::size_t(0) : std::size_t(n);
  };
  using namespace std::chrono_literals;
  // Waits until the device has taken `seconds` more of output (float stereo at 44.1 kHz).
  const auto waitOutput = [&](double seconds) {
    const std::size_t target = written() + std::size_t(seconds * 44100) * 2 * sizeof(float);
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (written() < target && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(5ms);
    return written();
  };

  // An effect, then the default sound of a missing effect, then the tune, each in a stretch
  // of the output of its own.
  media->sndPlaySound("effects\\square.wav");
  const std::size_t afterEffect = waitOutput(0.4);
  media->sndPlaySound("se\\missing.wav");
  const std::size_t afterDefault = waitOutput(0.4);
  // A damaged effect plays the default sound too, and says why on standard error once.
  std::string damaged = squareWav(0.15);
  damaged[24] = char(0xC0), damaged[25] = char(0x1E), damaged[26] = char(0xF9);  // 16,326,336 Hz
  folder.write("effects/damaged.wav", damaged);
  testing::internal::CaptureStderr();
  media->sndPlaySound("effects\\damaged.wav");
  media->sndPlaySound("effects\\damaged.wav");
  const std::size_t afterDamaged = waitOutput(0.4);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("damaged.wav"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

  ASSERT_EQ(media->mciSendString("open midi\\tune.mid alias bgm", nullptr), 0);
  ASSERT_EQ(media->mciSendString("play bgm notify", nullptr), 0);
  std::string mode = "playing";
  const auto giveUp = std::chrono::steady_clock::now() + 60s;  // the soundfont loads first
  while (mode == "playing" && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(5ms);
    ASSERT_EQ(media->mciSendString("status bgm mode", &mode), 0);
  }
  EXPECT_EQ(mode, "stopped");
  EXPECT_TRUE(media->mciExecute("close bgm"));
  media.reset();  // closes the device: everything is written

  std::ifstream in(out, std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(raw.size(), afterDefault);
  EXPECT_GT(peak(raw, 0, afterEffect), 0.1f) << "the effect";
  EXPECT_GT(peak(raw, afterEffect, afterDefault), 0.05f) << "the default sound";
  EXPECT_GT(peak(raw, afterDefault, afterDamaged), 0.05f) << "the default sound for the damaged effect";
  EXPECT_GT(peak(raw, afterDamaged, raw.size()), 0.02f) << "the tune";
  EXPECT_TRUE(shown.empty());
}

// Silent for a while, the players' media closes its device (its thread would wake for every
// buffer of silence); what comes next opens it again: the effect at once, and a piece that
// plays to its end, which the game waits for and only a running device brings.
TEST(SdlMedia, ASoundAfterASilenceOpensTheDeviceAgain) {
  if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already runs in this process under another driver";
  testing_support::TempGameFolder folder;
  const fs::path out = folder.path() / "mixed.raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
  folder.write("midi/tune.mid", shortTune());
  fs::create_directories(folder.path() / "effects");
  folder.write("effects/square.wav", squareWav(0.15));

  auto media = platform::makeSdlMedia(platform::GameFolder(folder.path()));
  const auto written = [&] {
    std::error_code ec;
    const auto n = fs::file_size(out, ec);
    return ec ? std::size_t(0) : std::size_t(n);
  };
  using namespace std::chrono_literals;
  // Nothing has sounded since the start: the device closes and its file stops growing. Still
  // for longer than the silence before closing, so that a device thread merely kept from
  // running on a busy machine is not taken for a closed device.
  const auto giveUp = std::chrono::steady_clock::now() + 60s;
  std::size_t closedAt = written();
  for (auto still = std::chrono::steady_clock::now();
       std::chrono::steady_clock::now() - still < 3s && std::chrono::steady_clock::now() < giveUp;) {
    std::this_thread::sleep_for(10ms);
    if (written() != closedAt) closedAt = written(), still = std::chrono::steady_clock::now();
  }
  ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the device stayed open in silence";

  // The effect alone first: the reopened device writes its file from the start, the effect
  // within its first tenth of a second (a device opens paused, and SDL may write a buffer or
  // two of silence before it is let go).
  constexpr std::size_t kSecond = std::size_t(44100) * 2 * sizeof(float);
  media->sndPlaySound("effects\\square.wav");
  // Opened again, the device starts its file afresh.
  while (written() >= closedAt && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(1ms);
  while (written() < kSecond / 2 && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(10ms);
  {
    std::ifstream in(out, std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GT(peak(raw, 0, kSecond / 10), 0.1f) << "the effect at once";
  }
  ASSERT_EQ(media->mciSendString("open midi\\tune.mid alias bgm", nullptr), 0);
  ASSERT_EQ(media->mciSendString("play bgm notify", nullptr), 0);
  std::string mode = "playing";
  while (mode == "playing" && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(5ms);
    ASSERT_EQ(media->mciSendString("status bgm mode", &mode), 0);
  }
  EXPECT_EQ(mode, "stopped") << "the piece never ended";
  media.reset();  // closes the device: everything is written

  std::ifstream in(out, std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_GT(peak(raw, kSecond / 2, raw.size()), 0.02f) << "the tune";
}

// A held piece stands still: the real sequencer keeps its place across any number of blocks,
// lets its notes die away, goes on from that place when let go, and does not end while held,
// not even a block before its end.
TEST(Sequencer, APausedPieceHoldsItsPlaceAndGoesOnFromIt) {
  if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already runs in this process under another driver";
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  testing_support::TempGameFolder folder;
  folder.write("midi/tune.mid", shortTune());
  constexpr int kBlock = RenderedMedia::kBlock;
  const std::int64_t length = platform::midi::parseSong(shortTune(), RenderedMedia::kRate)->lengthFrames;
  RenderedMedia media(folder.path());
  ASSERT_NE(media.device, 0u) << SDL_GetError();
  platform::Sequencer& sequencer = media.sequencer;
  const auto mode = [&] {
    std::string m;
    media.mciSendString("status bgm mode", &m);
    return m;
  };
  // Renders until the piece has started (its instruments are read on the loader thread): the
  // only waits on real time.
  const auto waitForStart = [&] {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (sequencer.position() == 0 && std::chrono::steady_clock::now() < giveUp) {
      media.block();
      if (sequencer.position() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return sequencer.position();
  };
  // The loudest sample of `seconds` of blocks, and of the last of them.
  const auto hold = [&](double seconds) {
    float whole = 0, last = 0;
    for (int i = 0; i < int(seconds * RenderedMedia::kRate) / kBlock; ++i)
      whole = std::max(whole, last = media.block());
    return std::make_pair(whole, last);
  };

  ASSERT_EQ(media.mciSendString("open midi\\tune.mid alias bgm", nullptr), 0);
  ASSERT_EQ(media.mciSendString("play bgm notify", nullptr), 0);
  ASSERT_EQ(waitForStart(), kBlock) << "the synthesizer never loaded";
  for (int i = 0; i < 8; ++i) media.block();
  const std::int64_t at = sequencer.position();
  ASSERT_EQ(at, 9 * kBlock);

  sequencer.pause(true);
  sequencer.pause(true);
  EXPECT_TRUE(sequencer.paused());
  const auto held = hold(4.0);  // four times the piece's length
  EXPECT_EQ(sequencer.position(), at) << "held in place";
  EXPECT_TRUE(sequencer.playing());
  EXPECT_EQ(mode(), "playing");
  EXPECT_LT(held.second, 1e-3f) << "the notes died away";

  sequencer.pause(false);
  sequencer.pause(false);
  EXPECT_FALSE(sequencer.paused());
  media.block();
  EXPECT_EQ(sequencer.position(), at + kBlock) << "on from where it was";
  // The piece plays the rest of its notes to its end.
  float rest = 0;
  while (sequencer.position() < length - kBlock) rest = std::max(rest, media.block());
  EXPECT_GT(rest, 0.02f) << "the rest of the piece is heard";

  // Held less than a block before its end, the piece that would end in the next block waits.
  ASSERT_TRUE(sequencer.playing());
  sequencer.pause(true);
  hold(2.0);
  EXPECT_EQ(mode(), "playing") << "a held piece never ends";
  EXPECT_LT(sequencer.position(), length);
  sequencer.pause(false);
  media.block();
  EXPECT_EQ(mode(), "stopped") << "it ends once let go";
  EXPECT_EQ(sequencer.position(), length);

  // Opened and played while held, a piece waits at its start and starts when let go.
  sequencer.pause(true);
  ASSERT_EQ(media.mciSendString("close bgm", nullptr), 0);
  ASSERT_EQ(media.mciSendString("open midi\\tune.mid alias bgm", nullptr), 0);
  ASSERT_EQ(media.mciSendString("play bgm notify", nullptr), 0);
  hold(0.5);
  EXPECT_EQ(sequencer.position(), 0);
  EXPECT_EQ(mode(), "playing");
  sequencer.pause(false);
  EXPECT_EQ(waitForStart(), kBlock);
  EXPECT_TRUE(media.shown.empty());
}

// The next piece read ahead: its instruments are read while the playing piece has nothing to
// send, and the playing piece goes on as it would without: block for block in the same place,
// as loud (within what the synthesizer's running chorus changes from one play to the next).
TEST(Sequencer, ReadingTheNextPieceAheadLeavesThePlayingPieceAsItWas) {
  if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already runs in this process under another driver";
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  testing_support::TempGameFolder folder;
  folder.write("midi/tune.mid", shortTune());
  folder.write("midi/violin.mid", shortTune(40));
  RenderedMedia media(folder.path());
  ASSERT_NE(media.device, 0u) << SDL_GetError();
  platform::Sequencer& sequencer = media.sequencer;
  struct Block {
    float loudest;
    std::int64_t position;
  };
  // The tune's blocks from its first note to its end, the violin's piece named ahead after
  // `aheadAfter` of them (never when negative; the tune's next note then lies some 200 ms
  // ahead) and read before the next.
  const auto play = [&](int aheadAfter) {
    std::vector<Block> blocks;
    media.mciSendString("close bgm", nullptr);
    EXPECT_EQ(media.mciSendString("open midi\\tune.mid alias bgm", nullptr), 0);
    EXPECT_EQ(media.mciSendString("play bgm notify", nullptr), 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (sequencer.position() == 0 && std::chrono::steady_clock::now() < giveUp) {
      const float loudest = media.block();
      if (sequencer.position() > 0) blocks.push_back({loudest, sequencer.position()});
      if (sequencer.position() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    while (sequencer.playing()) {
      if (int(blocks.size()) == aheadAfter) {
        sequencer.prepare("midi\\violin.mid");
        while (!sequencer.preparedAll() && std::chrono::steady_clock::now() < giveUp)
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(sequencer.preparedAll());
      }
      const float loudest = media.block();
      blocks.push_back({loudest, sequencer.position()});
    }
    for (int i = 0; i < RenderedMedia::kRate / RenderedMedia::kBlock; ++i) media.block();  // the tail dies
    return blocks;
  };
  const std::vector<Block> plain = play(-1);
  ASSERT_GT(plain.size(), 10u);
  const std::vector<Block> read = play(1);
  ASSERT_EQ(read.size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(read[i].position, plain[i].position) << "block " << i;
    EXPECT_NEAR(read[i].loudest, plain[i].loudest, 0.02f) << "block " << i;
  }
  EXPECT_TRUE(media.shown.empty());
}

// The player's menu on the players' media: the game's effect is held and goes on, the menu's
// cue sounds meanwhile, and the effects' volume at 0 silences them.
TEST(SdlMedia, TheMenuHoldsTheGamesSoundsAndPlaysItsCues) {
  if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already runs in this process under another driver";
  testing_support::TempGameFolder folder;
  const fs::path out = folder.path() / "mixed.raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
  fs::create_directories(folder.path() / "effects");
  folder.write("effects/long.wav", squareWav(1.0));
  folder.write("effects/cue.wav", squareWav(0.3));

  auto media = platform::makeSdlMedia(platform::GameFolder(folder.path()));
  const auto written = [&] {
    std::error_code ec;
    const auto n = fs::file_size(out, ec);
    return ec ? std::size_t(0) : std::size_t(n);
  };
  using namespace std::chrono_literals;
  constexpr std::size_t kSecond = 44100 * 2 * sizeof(float);
  const auto waitOutput = [&](double seconds) {
    const std::size_t target = written() + std::size_t(seconds * kSecond);
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (written() < target && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(5ms);
    return written();
  };
  // What the device had mixed before a call may reach the file after it: a tenth of a second
  // after each call is left out of the stretch that follows it.
  constexpr std::size_t kSettle = kSecond / 10;

  media->sndPlaySound("effects\\long.wav");
  waitOutput(0.1);
  media->pause(true);
  const std::size_t held = written();
  const std::size_t afterHeld = waitOutput(0.5);
  media->playCue("effects\\cue.wav");
  const std::size_t cue = written();
  const std::size_t afterCue = waitOutput(0.5);
  media->pause(true);
  media->pause(false);
  const std::size_t goesOn = written();
  const std::size_t afterGoesOn = waitOutput(0.5);
  media->setVolumes(100, 0);
  const std::size_t quiet = written();
  media->sndPlaySound("effects\\long.wav");
  media->playCue("effects\\cue.wav");
  const std::size_t afterQuiet = waitOutput(0.5);
  media.reset();  // closes the device: everything is written

  std::ifstream in(out, std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(raw.size(), afterQuiet);
  EXPECT_LT(peak(raw, held + kSettle, afterHeld), 1e-6f) << "the effect held";
  EXPECT_GT(peak(raw, cue + kSettle, afterCue), 0.1f) << "the cue while the effect is held";
  EXPECT_GT(peak(raw, goesOn + kSettle, afterGoesOn), 0.1f) << "the effect goes on";
  EXPECT_LT(peak(raw, quiet + kSettle, afterQuiet), 1e-6f) << "the effects' volume at 0";
}

// ---------------------------------------------------------------------------------------
// The mix, on made-up sounds

platform::Clip clipOf(std::vector<float> samples) {
  return std::make_shared<const std::vector<float>>(std::move(samples));
}

// A sound whose samples count up in steps of 2^-20: every sample, and half of it, is exact
// in a float, so a mixed sample says which sample of the sound it is.
platform::Clip countingClip(int frames) {
  std::vector<float> s(2 * std::size_t(frames));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = float(i + 1) / float(1 << 20);
  return clipOf(std::move(s));
}

// Music made up for the mix: some loud, some past full scale, different in each channel.
std::vector<float> madeUpMusic(int frames, int seed) {
  std::vector<float> m(2 * std::size_t(frames));
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = float(1.2 * std::sin(0.01 * double(i + 1) * (seed + 1)));
  return m;
}

// The effects' mix as it was before the player's menu, written out again: the music as it
// is, the effect at kEffectGain, the effect it cut off fading out over kCutFadeFrames.
struct TodaysMix {
  platform::Clip effect, fading;
  std::size_t effectPos = 0, fadingPos = 0;
  int fadingLeft = 0;
  void play(platform::Clip clip) {
    fading.reset();
    if (effect) {
      fading = std::move(effect);
      fadingPos = effectPos;
      fadingLeft = platform::kCutFadeFrames;
    }
    effect = std::move(clip);
    effectPos = 0;
  }
  void mix(float* out, int frames) {
    if (fading) {
      const std::vector<float>& s = *fading;
      const int n = int(std::min<std::size_t>(std::min(frames, fadingLeft), (s.size() - fadingPos) / 2));
      for (int i = 0; i < n; ++i) {
        const float gain = platform::kEffectGain * float(fadingLeft - i) / platform::kCutFadeFrames;
        out[2 * i] += gain * s[fadingPos + 2 * i];
        out[2 * i + 1] += gain * s[fadingPos + 2 * i + 1];
      }
      fadingPos += 2 * std::size_t(n);
      fadingLeft -= n;
      if (fadingLeft <= 0 || fadingPos >= s.size()) fading.reset();
    }
    if (effect) {
      const std::vector<float>& s = *effect;
      const std::size_t n = std::min(std::size_t(frames) * 2, s.size() - effectPos);
      for (std::size_t i = 0; i < n; ++i) out[i] += platform::kEffectGain * s[effectPos + i];
      effectPos += n;
      if (effectPos >= s.size()) effect.reset();
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }
};

TEST(Mixer, TheVolumesCurveFromSilenceToTheGamesOwnLevel) {
  EXPECT_EQ(platform::volumeGain(100), 1.0f);
  EXPECT_EQ(platform::volumeGain(0), 0.0f);
  EXPECT_EQ(platform::volumeGain(50), 0.25f);
  EXPECT_FLOAT_EQ(platform::volumeGain(10), 0.01f);
  EXPECT_EQ(platform::volumeGain(-20), 0.0f) << "clamped";
  EXPECT_EQ(platform::volumeGain(250), 1.0f) << "clamped";
  for (int p = 1; p <= 100; ++p) EXPECT_GT(platform::volumeGain(p), platform::volumeGain(p - 1)) << p;
}

// At full volumes, untouched or set back, every sample is the one the mix made before the
// volumes existed: the music, the effects, their cuts and stops.
TEST(Mixer, AtFullVolumesEverySampleIsAsBefore) {
  platform::Mixer untouched, setBack;
  setBack.setVolumes(37, 5);
  for (int i = 0; i < 2; ++i) {
    std::vector<float> music = madeUpMusic(512, i);
    setBack.mix(music.data(), 512);
  }
  setBack.setVolumes(100, 100);
  std::vector<float> ramp = madeUpMusic(512, 7);
  setBack.mix(ramp.data(), 512);  // the way back to full
  TodaysMix before;
  const platform::Clip a = countingClip(3000), b = countingClip(700), c = countingClip(100);
  const auto play = [&](const platform::Clip& clip) {
    before.play(clip);
    (void)untouched.playEffect(clip);
    (void)setBack.playEffect(clip);
  };
  play(a);
  for (int block = 0; block < 16; ++block) {
    if (block == 2) play(b);        // cuts a off
    if (block == 4) play(nullptr);  // stops b
    if (block == 6) play(c);
    if (block == 7) play(a);
    const int frames = block % 3 == 0 ? 512 : 200;
    std::vector<float> expected = madeUpMusic(frames, block), one = expected, two = expected;
    before.mix(expected.data(), frames);
    untouched.mix(one.data(), frames);
    setBack.mix(two.data(), frames);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(one[i], expected[i]) << "block " << block << ", sample " << i;
      ASSERT_EQ(two[i], expected[i]) << "set back: block " << block << ", sample " << i;
    }
  }
}

// A volume of 0 is silence from the device's next buffer on, reached over kCutFadeFrames
// instead of at a click; other volumes scale by their gain.
TEST(Mixer, AVolumeOfZeroIsSilence) {
  constexpr int kFrames = 512;
  platform::Mixer mixer;
  const platform::Clip effect = countingClip(20000), cue = countingClip(20000);
  (void)mixer.playEffect(effect);
  (void)mixer.playCue(cue);
  const auto block = [&](float music) {
    std::vector<float> out(2 * kFrames, music);
    mixer.mix(out.data(), kFrames);
    return out;
  };
  block(0.5f);
  mixer.setVolumes(0, 0);
  std::vector<float> out = block(0.5f);
  EXPECT_GT(out[0], 0.4f) << "from where it was";
  for (int i = 1; i < platform::kCutFadeFrames; ++i) ASSERT_LE(out[2 * i], out[2 * i - 2]) << i;
  for (int i = 2 * platform::kCutFadeFrames; i < 2 * kFrames; ++i) ASSERT_EQ(out[i], 0.0f) << i;
  out = block(0.5f);
  for (int i = 0; i < 2 * kFrames; ++i) ASSERT_EQ(out[i], 0.0f) << i;

  // Half the music's volume is a quarter of its level; the effects' volume clamped to 0.
  mixer.setVolumes(50, -3);
  block(0.5f);
  out = block(0.5f);
  for (int i = 0; i < 2 * kFrames; ++i) ASSERT_EQ(out[i], 0.125f) << i;
  // Both full again: the music as it is, the effect and the cue at kEffectGain, both at the
  // place time has brought them to (they went on in silence).
  mixer.setVolumes(120, 100);
  block(0.5f);
  out = block(0.5f);
  const std::size_t at = 2 * 6 * kFrames;  // six blocks before this one
  for (std::size_t i = 0; i < out.size(); ++i)
    ASSERT_EQ(out[i], (0.5f + platform::kEffectGain * (*effect)[at + i]) + platform::kEffectGain * (*cue)[at + i]) << i;
}

// A held effect stops where it is (fading out over kCutFadeFrames) and goes on from that
// very sample, however long it is held.
TEST(Mixer, AHeldEffectGoesOnFromWhereItWas) {
  platform::Mixer mixer;
  const platform::Clip effect = countingClip(20000);
  std::vector<float> out(2 * 512);
  const auto mix = [&](int frames) {
    std::fill(out.begin(), out.end(), 0.0f);
    mixer.mix(out.data(), frames);
  };
  (void)mixer.playEffect(effect);
  mix(100);
  EXPECT_EQ(out[198], platform::kEffectGain * (*effect)[198]);
  (void)mixer.hold(true);
  (void)mixer.hold(true);
  EXPECT_TRUE(mixer.held());
  mix(512);
  EXPECT_GT(out[0], 0.0f) << "fading out";
  EXPECT_LT(out[0], platform::kEffectGain * (*effect)[200] + 1e-9f);
  for (int i = 2 * platform::kCutFadeFrames; i < 2 * 512; ++i) ASSERT_EQ(out[i], 0.0f) << i;
  for (int n = 0; n < 100; ++n) {
    mix(512);
    for (float v : out) ASSERT_EQ(v, 0.0f);
  }
  (void)mixer.hold(false);
  (void)mixer.hold(false);
  EXPECT_FALSE(mixer.held());
  mix(512);
  EXPECT_GT(out[0], 0.0f);
  EXPECT_LT(out[0], 0.01f * platform::kEffectGain * (*effect)[200]) << "fading in";
  for (int i = 2 * platform::kCutFadeFrames; i < 2 * 512; ++i)
    ASSERT_EQ(out[i], platform::kEffectGain * (*effect)[200 + i]) << "on from frame 100: " << i;
}

// The menu's cue sounds while the game's effect is held; the game's effects, stopping or
// starting, leave it alone; the next cue cuts it off.
TEST(Mixer, ACueSoundsWhileTheEffectIsHeldAndOnlyACueCutsIt) {
  platform::Mixer mixer;
  const platform::Clip effect = countingClip(20000), other = countingClip(20000);
  const platform::Clip cue = countingClip(5000), next = countingClip(5000);
  std::vector<float> out(2 * 512);
  const auto mix = [&] {
    std::fill(out.begin(), out.end(), 0.0f);
    mixer.mix(out.data(), 512);
  };
  (void)mixer.playEffect(effect);
  mix();
  (void)mixer.hold(true);
  mix();  // the effect fades out
  (void)mixer.playCue(cue);
  mix();
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], platform::kEffectGain * (*cue)[i]) << i;
  (void)mixer.playEffect(nullptr);  // the game's stop
  mix();
  (void)mixer.playEffect(other);  // held, as the game's effects are
  mix();
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], platform::kEffectGain * (*cue)[2048 + i]) << i;
  (void)mixer.playCue(next);
  mix();
  EXPECT_NE(out[0], platform::kEffectGain * (*next)[0]) << "the cue cut off fades out over the next";
  for (std::size_t i = 2 * platform::kCutFadeFrames; i < out.size(); ++i)
    ASSERT_EQ(out[i], platform::kEffectGain * (*next)[i]) << i;
  (void)mixer.playCue(nullptr);
  mix();
  mix();
  for (float v : out) ASSERT_EQ(v, 0.0f);
  // The effect played while held starts, from its start, when the pause ends.
  (void)mixer.hold(false);
  mix();
  for (std::size_t i = 2 * platform::kCutFadeFrames; i < out.size(); ++i)
    ASSERT_EQ(out[i], platform::kEffectGain * (*other)[i]) << i;
}

}  // namespace

// A piece that is there but cannot be played is named once on standard error with the reason,
// and the game goes on without it; a missing piece says nothing here (the game itself ends
// on it).
TEST(Sequencer, APieceThatCannotBePlayedIsNamedOnce) {
  testing_support::TempGameFolder folder;
  folder.write("midi/empty.qzm", "");
  folder.write("midi/cut.qzm", shortTune().substr(0, 10));
  folder.write("midi/random.qzm", testing_support::randomBytes(3000));
  folder.write("midi/huge.qzm", shortTune() + std::string(platform::midi::kLargestFile, '\0'));
  struct Case {
    const char* name;
    int code;
    const char* why;
  } cases[] = {
      {"midi\\empty.qzm", platform::mci::kInvalidFile, "not a standard MIDI file"},
      {"midi\\cut.qzm", platform::mci::kInvalidFile, "not a standard MIDI file"},
      {"midi\\random.qzm", platform::mci::kInvalidFile, "not a standard MIDI file"},
      {"midi\\huge.qzm", platform::mci::kInvalidFile, "larger than"},
      {"midi\\missing.qzm", platform::mci::kFileNotFound, nullptr},
  };
  platform::GameFolder gameFolder(folder.path());
  platform::Sequencer sequencer(gameFolder, 0, 44100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sequencer.open(c.name), c.code);
    EXPECT_EQ(sequencer.open(c.name), c.code);
    const std::string said = testing::internal::GetCapturedStderr();
    if (!c.why) {
      EXPECT_EQ(said, "");
      continue;
    }
    const std::string file = gameFolder.map(c.name).string();
    EXPECT_NE(said.find(file + ": "), std::string::npos) << said;
    EXPECT_NE(said.find(c.why), std::string::npos) << said;
    EXPECT_EQ(said.find(file), said.rfind(file)) << "named once: " << said;
  }
}

// The game plays every piece from its copy, but a damaged piece is named by its own file,
// with what is wrong: one line each for a garbage piece (not played) and one cut short
// (played as far as it goes), however often the game starts them.
TEST(Sequencer, ADamagedPieceIsNamedByItsOwnFileNotItsCopy) {
  // The sequencer behind the game's music commands, on no device: nothing is rendered.
  struct SequencedMedia : platform::Media {
    explicit SequencedMedia(const fs::path& root) : folder(root), sequencer(folder, 0, 44100), mci(sequencer) {}
    int mciSendString(std::string_view command, std::string* reply) override { return mci.send(command, reply); }
    bool mciExecute(std::string_view command) override {
      return mci.execute(command, [](const std::string&) {});
    }
    void sndPlaySound(std::string_view) override {}
    void musicCopiedFrom(std::string_view copy, std::string_view piece) override { sequencer.copiedFrom(copy, piece); }
    platform::GameFolder folder;
    platform::Sequencer sequencer;
    platform::MciInterpreter mci;
  };
  const std::string whole = shortTune();
  struct Case {
    const char* piece;
    std::string bytes;
    bool plays;
    const char* said;
  } cases[] = {
      {"midi\\garbage.qzm", testing_support::randomBytes(3000), false,
       ": not a standard MIDI file this game can play: no MIDI header at its start; the piece is not played\n"},
      {"midi\\cut.qzm", whole.substr(0, whole.size() - 5), true,
       ": track 1 is cut short: 42 of its 47 bytes are there; the piece plays as far as it goes\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    testing_support::TempGameFolder folder;
    std::string file = c.piece;
    std::replace(file.begin(), file.end(), '\\', '/');
    folder.write(file, c.bytes);
    platform::HeadlessHost host(folder.path(), std::make_unique<SequencedMedia>(folder.path()));
    GameState g(host);
    testing::internal::CaptureStderr();
    for (int time = 0; time < 2; ++time) {
      Midiplay(g, c.piece, kPlayOnce);
      EXPECT_EQ(g.musicPlaying, c.plays);
      midistop(g);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "sound: " + (folder.path() / file).string() + c.said);
  }
}
