// Checks of the baked music: every piece the game plays is a well-formed standard MIDI
// file whose length, start, end and voices fit the scene it plays under.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// A standard MIDI file reader, written here so the checks do not trust the
// tool that made the files.

struct NoteEvent {
    uint32_t tick;
    int channel;  // 0..15; 9 is the percussion channel
    int key;
    int velocity;  // 0 for a release
};

struct ProgramChange {
    uint32_t tick;
    int channel;
    int program;
    size_t track;
};

struct Smf {
    int format = 0;
    uint16_t division = 0;
    size_t trackCount = 0;
    std::vector<NoteEvent> notes;  // every track, in tick order
    std::vector<ProgramChange> programs;
    std::vector<std::pair<uint32_t, uint32_t>> tempos;  // tick, microseconds per quarter
    uint32_t endTick = 0;  // the latest end-of-track

    double seconds(uint32_t tick) const {
        if (division & 0x8000) {
            // Time code division: frames per second (negative, high byte) times ticks per frame.
            int fps = -static_cast<int8_t>(division >> 8);
            double rate = fps == 29 ? 29.97 : fps;
            return tick / (rate * (division & 0xff));
        }
        double total = 0;
        uint32_t at = 0;
        uint32_t usPerQuarter = 500000;
        for (auto [when, us] : tempos) {
            if (when >= tick) break;
            total += double(when - at) * usPerQuarter / division / 1e6;
            at = when;
            usPerQuarter = us;
        }
        return total + double(tick - at) * usPerQuarter / division / 1e6;
    }
    double length() const { return seconds(endTick); }
};

class SmfReader {
public:
    explicit SmfReader(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

    Smf read() {
        Smf smf;
        if (tag() != "MThd") fail("no MThd header");
        uint32_t headerLength = u32();
        if (headerLength < 6) fail("header shorter than 6 bytes");
        size_t headerEnd = pos_ + headerLength;
        smf.format = u16();
        size_t declaredTracks = u16();
        smf.division = u16();
        need(headerEnd - pos_);
        pos_ = headerEnd;
        if (smf.format > 1) fail("format " + std::to_string(smf.format) + " is not played");
        if (smf.division == 0) fail("division 0");
        if (smf.format == 0 && declaredTracks != 1) fail("format 0 with more than one track");

        while (pos_ < data_.size()) {
            std::string id = tag();
            uint32_t length = u32();
            need(length);
            size_t chunkEnd = pos_ + length;
            if (id == "MTrk") {
                readTrack(smf, chunkEnd);
                ++smf.trackCount;
            }
            pos_ = chunkEnd;  // chunks of other kinds are skipped, as readers must
        }
        if (smf.trackCount != declaredTracks)
            fail("header names " + std::to_string(declaredTracks) + " tracks, file holds " +
                 std::to_string(smf.trackCount));
        std::stable_sort(smf.notes.begin(), smf.notes.end(),
                         [](const NoteEvent& a, const NoteEvent& b) { return a.tick < b.tick; });
        std::stable_sort(smf.tempos.begin(), smf.tempos.end());
        return smf;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error(why + " (at byte " + std::to_string(pos_) + ")");
    }
    void need(size_t n) const {
        if (n > data_.size() - pos_) fail("truncated");
    }
    uint8_t u8() {
        need(1);
        return data_[pos_++];
    }
    uint16_t u16() {
        uint16_t hi = u8();
        return static_cast<uint16_t>(hi << 8 | u8());
    }
    uint32_t u32() {
        uint32_t hi = u16();
        return hi << 16 | u16();
    }
    std::string tag() {
        need(4);
        std::string t(data_.begin() + pos_, data_.begin() + pos_ + 4);
        pos_ += 4;
        return t;
    }
    uint32_t varLength() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b = u8();
            value = value << 7 | (b & 0x7f);
            if (!(b & 0x80)) return value;
        }
        fail("variable-length number longer than four bytes");
    }

    void readTrack(Smf& smf, size_t end) {
        uint32_t tick = 0;
        uint8_t running = 0;
        bool ended = false;
        const size_t track = smf.trackCount;
        while (pos_ < end) {
            if (ended) fail("events after end of track");
            tick += varLength();
            uint8_t status = u8();
            if (status == 0xff) {
                uint8_t type = u8();
                uint32_t length = varLength();
                need(length);
                if (type == 0x51) {
                    if (length != 3) fail("tempo event of length " + std::to_string(length));
                    uint32_t us = uint32_t(data_[pos_]) << 16 | uint32_t(data_[pos_ + 1]) << 8 |
                                  data_[pos_ + 2];
                    if (us == 0) fail("tempo 0");
                    smf.tempos.emplace_back(tick, us);
                } else if (type == 0x2f) {
                    ended = true;
                    smf.endTick = std::max(smf.endTick, tick);
                }
                pos_ += length;
                running = 0;  // meta and system exclusive events cancel running status
                continue;
            }
            if (status == 0xf0 || status == 0xf7) {
                uint32_t length = varLength();
                need(length);
                pos_ += length;
                running = 0;
                continue;
            }
            uint8_t first;
            if (status & 0x80) {
                if (status >= 0xf0) fail("system message inside a track");
                running = status;
                first = u8();
            } else {
                if (!running) fail("data byte with no running status");
                first = status;
            }
            const int kind = running >> 4;
            const int channel = running & 0x0f;
            const bool oneByte = kind == 0xc || kind == 0xd;
            uint8_t second = oneByte ? 0 : u8();
            if ((first | second) & 0x80) fail("status byte where a data byte belongs");
            if (kind == 0x9)
                smf.notes.push_back({tick, channel, first, second});
            else if (kind == 0x8)
                smf.notes.push_back({tick, channel, first, 0});
            else if (kind == 0xc)
                smf.programs.push_back({tick, channel, first, track});
        }
        if (pos_ != end) fail("event runs past the end of its track");
        if (!ended) fail("track without end-of-track event");
    }

    std::vector<uint8_t> data_;
    size_t pos_ = 0;
};

Smf parseSmf(std::vector<uint8_t> bytes) { return SmfReader(std::move(bytes)).read(); }

// ---------------------------------------------------------------------------
// What a parsed piece sounds like, in seconds.

constexpr int kPercussionChannel = 9;

struct Profile {
    double length = 0;
    double firstSound = 0;     // first note-on
    double lastSoundEnd = 0;   // last release
    int stuckNotes = 0;        // notes still held at the end of the file
    std::set<int> melodicChannels;
    std::set<int> melodicKeys;
    size_t noteCount = 0;
};

Profile profile(const Smf& smf) {
    Profile p;
    p.length = smf.length();
    std::map<std::pair<int, int>, int> held;
    bool any = false;
    uint32_t first = 0;
    uint32_t lastRelease = 0;
    for (const NoteEvent& n : smf.notes) {
        auto key = std::make_pair(n.channel, n.key);
        if (n.velocity > 0) {
            if (!any) first = n.tick;
            any = true;
            ++held[key];
            ++p.noteCount;
            if (n.channel != kPercussionChannel) {
                p.melodicChannels.insert(n.channel);
                p.melodicKeys.insert(n.key);
            }
        } else if (held[key] > 0) {
            --held[key];
            lastRelease = std::max(lastRelease, n.tick);
        }
    }
    for (auto& [key, count] : held) p.stuckNotes += count;
    p.firstSound = smf.seconds(first);
    p.lastSoundEnd = smf.seconds(lastRelease);
    return p;
}

double meanVelocity(const Smf& smf, double from, double to) {
    double sum = 0;
    int count = 0;
    for (const NoteEvent& n : smf.notes) {
        double at = smf.seconds(n.tick);
        if (n.velocity > 0 && at >= from && at <= to) {
            sum += n.velocity;
            ++count;
        }
    }
    return count ? sum / count : 0;
}

// ---------------------------------------------------------------------------
// A tiny file builder for the reader's own tests.

std::vector<uint8_t> be32(uint32_t v) {
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

std::vector<uint8_t> chunk(const char* id, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out(id, id + 4);
    auto size = be32(static_cast<uint32_t>(body.size()));
    out.insert(out.end(), size.begin(), size.end());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> header(uint16_t format, uint16_t tracks, uint16_t division) {
    return chunk("MThd", {uint8_t(format >> 8), uint8_t(format), uint8_t(tracks >> 8),
                          uint8_t(tracks), uint8_t(division >> 8), uint8_t(division)});
}

std::vector<uint8_t> join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Tempo track: 120 per minute, then at tick 960 (2 s in) 60 per minute; ends at 1920.
const std::vector<uint8_t> kTempoTrack = chunk(
    "MTrk", {0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20,   // 500000 us
             0x87, 0x40, 0xff, 0x51, 0x03, 0x0f, 0x42, 0x40,  // +960: 1000000 us
             0x87, 0x40, 0xff, 0x2f, 0x00});                  // +960: end

// Notes with running status, a sysex and a text event that cancels the running status.
const std::vector<uint8_t> kNoteTrack = chunk(
    "MTrk", {0x00, 0xc0, 0x18,                   // program 24 on channel 1
             0x00, 0x90, 0x3c, 0x64,             // C on
             0x00, 0x40, 0x50,                   // running status: E on
             0x83, 0x60, 0x3c, 0x00,             // +480: C off (velocity 0)
             0x00, 0x40, 0x00,                   // E off
             0x00, 0xf0, 0x03, 0x7e, 0x7f, 0xf7, // a system exclusive message
             0x00, 0xff, 0x01, 0x02, 'h', 'i',   // text
             0x00, 0x99, 0x24, 0x70,             // kick on channel 10
             0x10, 0x89, 0x24, 0x40,             // kick off
             0x00, 0xff, 0x2f, 0x00});

TEST(SmfReader, FollowsRunningStatusMetaEventsAndTheTempoMap) {
    Smf smf = parseSmf(join({header(1, 2, 480), kTempoTrack, kNoteTrack}));
    EXPECT_EQ(smf.format, 1);
    EXPECT_EQ(smf.trackCount, 2u);
    ASSERT_EQ(smf.notes.size(), 6u);
    EXPECT_EQ(smf.notes[1].key, 0x40);
    EXPECT_EQ(smf.notes[1].velocity, 0x50);
    ASSERT_EQ(smf.programs.size(), 1u);
    EXPECT_EQ(smf.programs[0].program, 24);
    EXPECT_EQ(smf.endTick, 1920u);
    // 960 ticks at 120 per minute, then 960 ticks at 60 per minute.
    EXPECT_DOUBLE_EQ(smf.seconds(960), 1.0);
    EXPECT_DOUBLE_EQ(smf.length(), 3.0);

    Profile p = profile(smf);
    EXPECT_EQ(p.stuckNotes, 0);
    EXPECT_EQ(p.melodicChannels, std::set<int>{0});
    EXPECT_DOUBLE_EQ(p.lastSoundEnd, smf.seconds(496));
}

TEST(SmfReader, TimeCodeDivisionCountsFramesNotBeats) {
    // 25 frames per second, 40 ticks per frame: 1000 ticks a second, tempo ignored.
    std::vector<uint8_t> track = chunk("MTrk", {0x00, 0xff, 0x51, 0x03, 0x0f, 0x42, 0x40,
                                                0x8f, 0x50, 0xff, 0x2f, 0x00});  // end at 2000
    Smf smf = parseSmf(join({header(0, 1, 0xe728), track}));
    EXPECT_DOUBLE_EQ(smf.length(), 2.0);
}

TEST(SmfReader, HeldNoteIsReportedStuck) {
    std::vector<uint8_t> track =
        chunk("MTrk", {0x00, 0x90, 0x3c, 0x64, 0x83, 0x60, 0xff, 0x2f, 0x00});
    EXPECT_EQ(profile(parseSmf(join({header(0, 1, 480), track}))).stuckNotes, 1);
}

TEST(SmfReader, RejectsMalformedFiles) {
    const std::vector<uint8_t> end = {0x00, 0xff, 0x2f, 0x00};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"not a MIDI file", {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 1, 0, 1, 1, 0xe0}},
        {"header cut short", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1}},
        {"fewer tracks than the header names", join({header(1, 2, 480), chunk("MTrk", end)})},
        {"format 0 with two tracks",
         join({header(0, 2, 480), chunk("MTrk", end), chunk("MTrk", end)})},
        {"format 2", join({header(2, 1, 480), chunk("MTrk", end)})},
        {"division 0", join({header(0, 1, 0), chunk("MTrk", end)})},
        {"track longer than the file",
         join({header(0, 1, 480), {'M', 'T', 'r', 'k', 0, 0, 0, 40, 0x00, 0xff, 0x2f, 0x00}})},
        {"no end-of-track", join({header(0, 1, 480), chunk("MTrk", {0x00, 0x90, 0x3c, 0x40})})},
        {"data byte before any status",
         join({header(0, 1, 480), chunk("MTrk", {0x00, 0x3c, 0x40, 0x00, 0xff, 0x2f, 0x00})})},
        {"running status lost after a meta event",
         join({header(0, 1, 480),
               chunk("MTrk", {0x00, 0x90, 0x3c, 0x40, 0x00, 0xff, 0x01, 0x00, 0x00, 0x3c, 0x00,
                              0x00, 0xff, 0x2f, 0x00})})},
        {"events after end-of-track",
         join({header(0, 1, 480), chunk("MTrk", {0x00, 0xff, 0x2f, 0x00, 0x00, 0xc0, 0x01})})},
        {"event running into the next track",
         join({header(1, 2, 480), chunk("MTrk", {0x00, 0x90, 0x3c}), chunk("MTrk", end)})},
        {"five-byte delta time",
         join({header(0, 1, 480),
               chunk("MTrk", {0x81, 0x81, 0x81, 0x81, 0x01, 0xff, 0x2f, 0x00})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(parseSmf(c.bytes), std::runtime_error);
    }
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
    {"title", Use::Loop},     {"Menu", Use::Loop},       {"C_Select", Use::Loop},
    {"duel", Use::Loop},      {"showdown", Use::Loop},   {"office", Use::Loop},
    {"uncle", Use::Loop},     {"fear", Use::Loop},       {"outside", Use::Loop},
    {"flight", Use::Loop},    {"mountain", Use::Loop},   {"palacefl", Use::Loop},
    {"palace2", Use::Loop},   {"palacetop", Use::Loop},  {"gambler", Use::Loop},
    {"lose1", Use::Loop},     {"lose2", Use::Loop},      {"gameover", Use::Fanfare},
    {"clear", Use::Fanfare},  {"temple_n", Use::Loop},   {"reward", Use::Loop},
    {"ending1", Use::Loop},   {"sorry", Use::Loop},      {"staff", Use::StaffRoll},
};

std::filesystem::path piecePath(const Piece& piece) {
    return std::filesystem::path(GAME_DIR) / "midi" / (std::string(piece.name) + ".qzm");
}

std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string pieceName(const ::testing::TestParamInfo<Piece>& info) { return info.param.name; }

class MusicPiece : public ::testing::TestWithParam<Piece> {
protected:
    void SetUp() override {
        const auto path = piecePath(GetParam());
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path << " is missing";
        try {
            smf_ = parseSmf(readBytes(path));
        } catch (const std::runtime_error& e) {
            FAIL() << path << ": " << e.what();
        }
        profile_ = profile(smf_);
    }
    Smf smf_;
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
    // Two tracks sending programs to one channel fight over its instrument; a channel
    // that plays before its program is set sounds as whatever the last piece left there.
    std::map<int, std::set<size_t>> tracksOfChannel;
    std::map<int, uint32_t> firstProgram;
    for (const ProgramChange& pc : smf_.programs) {
        tracksOfChannel[pc.channel].insert(pc.track);
        if (!firstProgram.count(pc.channel)) firstProgram[pc.channel] = pc.tick;
    }
    for (auto& [channel, tracks] : tracksOfChannel)
        EXPECT_EQ(tracks.size(), 1u) << "channel " << channel + 1 << " is set by several tracks";
    for (int channel : profile_.melodicChannels) {
        uint32_t firstNote = 0;
        for (const NoteEvent& n : smf_.notes)
            if (n.channel == channel && n.velocity > 0) {
                firstNote = n.tick;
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
    const double start = meanVelocity(smf_, 0, 4);
    const double end = meanVelocity(smf_, length - 4, length);
    EXPECT_NEAR(start, end, 15.0);
}

INSTANTIATE_TEST_SUITE_P(Music, MusicPiece, ::testing::ValuesIn(kPieces),
                         pieceName);
INSTANTIATE_TEST_SUITE_P(Music, LoopingPiece, ::testing::ValuesIn(loopingPieces()),
                         pieceName);

TEST(Music, NoTwoPiecesShareContent) {
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const Piece& piece : kPieces) {
        auto bytes = readBytes(piecePath(piece));
        ASSERT_FALSE(bytes.empty()) << piece.name;
        auto [at, fresh] = seen.emplace(std::move(bytes), piece.name);
        EXPECT_TRUE(fresh) << piece.name << " is a copy of " << at->second;
    }
}

}  // namespace
