// The General MIDI synthesizer behind the music: FluidSynth with the game's soundfont and gain.
#include "platform/audio/synth.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// The synthesizer's output gain: the soundfont's instruments at a level that leaves the music
// room above the effects (which the mixer scales by its own gain).
constexpr double kSynthGain = 0.6;

const char* const kSoundfonts[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
};

// Songs use the first 16 channels; the 16 after them only hold instruments a song is about
// to select, so that their samples stay read. The last of them always holds the standard drum
// kit: most pieces play it, and it is the largest instrument to read (some 10 MB, a tenth of
// a second and more), so it is read once with the soundfont instead of again after every
// piece without drums. The 16 after those hold the instruments of the piece read ahead.
constexpr int kSongChannels = 16;
constexpr int kHolderChannels = 16;
constexpr int kKitHolder = kSongChannels + kHolderChannels - 1;
constexpr int kAheadChannels = 16;
constexpr int kFirstAhead = kSongChannels + kHolderChannels;
constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;

// What a song plays with: each channel's instrument at its first note (the General MIDI
// default when the song chooses none before it; nothing for a channel without notes) and
// every instrument it chooses at all, as (bank, program).
struct Instruments {
  std::array<std::optional<std::pair<int, int>>, kSongChannels> first;
  std::set<std::pair<int, int>> all;
};

Instruments instrumentsOf(const midi::Song& song) {
  Instruments out;
  int bank[kSongChannels] = {};
  std::pair<int, int> current[kSongChannels] = {};
  current[kDrumChannel] = {kDrumBank, 0};
  for (const midi::Event& e : song.events) {
    const int ch = e.status & 0x0F;
    switch (e.status & 0xF0) {
      case 0xB0:
        if (e.data1 == 0 && ch != kDrumChannel) bank[ch] = e.data2;
        break;
      case 0xC0:
        current[ch] = {ch == kDrumChannel ? kDrumBank : bank[ch], e.data1};
        out.all.insert(current[ch]);
        break;
      case 0x90:
        if (e.data2 != 0 && !out.first[ch]) {
          out.first[ch] = current[ch];
          out.all.insert(current[ch]);
        }
        break;
      default: break;
    }
  }
  return out;
}

// The soundfont is read through stdio as the synthesizer itself would read it, with one
// difference. An instrument's samples are read into fresh buffers, and the kernel faulting a
// buffer in page by page as the copy first touches it is most of the time a piece waits for
// its instruments (far more under a virtual machine). So before a sample is read, the kernel
// is asked to map the buffer's pages in one call.
namespace soundfont_file {

// Reads this large are samples; the soundfont's lists are read in small pieces.
constexpr fluid_long_long_t kSampleRead = 64 * 1024;

void mapAhead(void* buffer, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = (std::uintptr_t(buffer) + page - 1) & ~(page - 1);
  const std::uintptr_t end = (std::uintptr_t(buffer) + bytes) & ~(page - 1);
  // Only the pages wholly inside the buffer. A kernel without the request refuses it, and
  // the read faults the pages in as before.
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the page-aligned address is computed as a number
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)buffer;
  (void)bytes;
#endif
}

void* open(const char* path) { return std::fopen(path, "rb"); }

int read(void* buffer, fluid_long_long_t count, void* file) {
  if (count < 0) return FLUID_FAILED;
  if (count >= kSampleRead) mapAhead(buffer, std::size_t(count));
  const std::size_t want = std::size_t(count);
  return std::fread(buffer, 1, want, static_cast<std::FILE*>(file)) == want ? FLUID_OK : FLUID_FAILED;
}

int seek(void* file, fluid_long_long_t offset, int origin) {
  return fseeko(static_cast<std::FILE*>(file), off_t(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
}

fluid_long_long_t tell(void* file) { return ftello(static_cast<std::FILE*>(file)); }

int close(void* file) { return std::fclose(static_cast<std::FILE*>(file)) == 0 ? FLUID_OK : FLUID_FAILED; }

}  // namespace soundfont_file

}  // namespace

std::unique_ptr<Synthesizer> Synthesizer::load(int rate, std::string* why) { return load(fluidSynth(), rate, why); }

std::unique_ptr<Synthesizer> Synthesizer::load(const FluidSynthLoad& library, int rate, std::string* why) {
  const auto fail = [why](std::string reason) -> std::unique_ptr<Synthesizer> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  if (!library.functions) return fail(library.error);
  const FluidSynth& fl = *library.functions;
  // The synthesizer's own chatter (soundfont warnings and the like) stays off the terminal.
  for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fl.set_log_function(level, nullptr, nullptr);
  std::unique_ptr<Synthesizer> s(new Synthesizer(fl));
  s->settings_ = fl.new_settings();
  if (!s->settings_) return fail("the synthesizer's settings could not be made");
  fl.settings_setnum(s->settings_, "synth.sample-rate", rate);
  fl.settings_setnum(s->settings_, "synth.gain", kSynthGain);
  fl.settings_setint(s->settings_, "synth.midi-channels", kSongChannels + kHolderChannels + kAheadChannels);
  fl.settings_setint(s->settings_, "synth.dynamic-sample-loading", 1);
  // Samples are not locked into memory: the usual allowance (8 MB) is less than the drum kit
  // alone, and every attempt past it is a refused system call while a piece waits.
  fl.settings_setint(s->settings_, "synth.lock-memory", 0);
  s->synth_ = fl.new_synth(s->settings_);
  if (!s->synth_) return fail("the synthesizer could not be made");
  // The synthesizer owns the loader and tries it before its own.
  if (fluid_sfloader_t* loader = fl.new_defsfloader(s->settings_)) {
    fl.sfloader_set_callbacks(loader, soundfont_file::open, soundfont_file::read, soundfont_file::seek,
                              soundfont_file::tell, soundfont_file::close);
    fl.synth_add_sfloader(s->synth_, loader);
  }
  for (const char* path : kSoundfonts) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) s->font_ = fl.synth_sfload(s->synth_, path, 1);
    if (s->font_ != FLUID_FAILED) break;
  }
  if (s->font_ == FLUID_FAILED) return fail("no General MIDI soundfont in /usr/share/sounds/sf2");
  // Loading chose the default piano and drum kit on every channel: no piece has asked for
  // them yet.
  for (int ch = 0; ch < kSongChannels + kHolderChannels + kAheadChannels; ++ch) fl.synth_unset_program(s->synth_, ch);
  fl.synth_program_select(s->synth_, kKitHolder, s->font_, kDrumBank, 0);
  s->held_ = {{kDrumBank, 0}};
  s->nextAhead_ = kFirstAhead;
  return s;
}

Synthesizer::~Synthesizer() {
  if (synth_) fl_.delete_synth(synth_);
  if (settings_) fl_.delete_settings(settings_);
}

void Synthesizer::preload(const midi::Song& song) {
  int holder = kSongChannels;
  held_ = {{kDrumBank, 0}};
  for (const auto& instrument : instrumentsOf(song).all) {
    if (holder == kKitHolder) break;
    if (instrument == std::pair(kDrumBank, 0)) continue;
    if (fl_.synth_program_select(synth_, holder, font_, instrument.first, instrument.second) == FLUID_OK) {
      ++holder;
      held_.insert(instrument);
    }
  }
  // What the last song held and this one does not need is let go, and so is what was read
  // ahead: what this song takes of it, its own holders hold now.
  for (; holder < kKitHolder; ++holder) fl_.synth_unset_program(synth_, holder);
  for (int ahead = kFirstAhead; ahead < nextAhead_; ++ahead) fl_.synth_unset_program(synth_, ahead);
  nextAhead_ = kFirstAhead;
  heldAhead_.clear();
}

std::vector<std::pair<int, int>> Synthesizer::toReadAhead(const midi::Song& song) const {
  std::vector<std::pair<int, int>> out;
  for (const auto& instrument : instrumentsOf(song).all)
    if (!held_.count(instrument) && !heldAhead_.count(instrument)) out.push_back(instrument);
  return out;
}

void Synthesizer::readAhead(std::pair<int, int> instrument) {
  if (nextAhead_ == kFirstAhead + kAheadChannels || held_.count(instrument) || heldAhead_.count(instrument)) return;
  if (fl_.synth_program_select(synth_, nextAhead_, font_, instrument.first, instrument.second) != FLUID_OK) return;
  ++nextAhead_;
  heldAhead_.insert(instrument);
}

namespace sequencing {

void send(const FluidSynth& fl, fluid_synth_t* synth, const midi::Song& song, const midi::Event& e) {
  const int ch = e.status & 0x0F;
  switch (e.status & 0xF0) {
    case 0x80: fl.synth_noteoff(synth, ch, e.data1); break;
    case 0x90:
      if (e.data2 == 0)
        fl.synth_noteoff(synth, ch, e.data1);
      else
        fl.synth_noteon(synth, ch, e.data1, e.data2);
      break;
    case 0xA0: fl.synth_key_pressure(synth, ch, e.data1, e.data2); break;
    case 0xB0: fl.synth_cc(synth, ch, e.data1, e.data2); break;
    case 0xC0: fl.synth_program_change(synth, ch, e.data1); break;
    case 0xD0: fl.synth_channel_pressure(synth, ch, e.data1); break;
    case 0xE0: fl.synth_pitch_bend(synth, ch, e.data1 | (e.data2 << 7)); break;
    case 0xF0: {
      const std::vector<std::uint8_t>& msg = song.sysex[std::size_t(e.sysex)];
      if (!msg.empty())
        fl.synth_sysex(synth, reinterpret_cast<const char*>(msg.data()), int(msg.size()), nullptr, nullptr, nullptr, 0);
      break;
    }
    default: break;
  }
}

void releaseAll(const FluidSynth& fl, fluid_synth_t* synth) {
  for (int ch = 0; ch < kSongChannels; ++ch) fl.synth_cc(synth, ch, 64, 0);
  fl.synth_all_notes_off(synth, -1);
}

std::size_t startAt(const FluidSynth& fl, fluid_synth_t* synth, const midi::Song& song, std::int64_t position) {
  // Every channel the song plays starts on the instrument of its first note, the General
  // MIDI default unless the song chooses another first: no piece sounds with what the one
  // before it left on a channel. The channels it leaves silent hold nothing.
  const Instruments instruments = instrumentsOf(song);
  for (int ch = 0; ch < kSongChannels; ++ch) {
    if (!instruments.first[ch]) {
      fl.synth_unset_program(synth, ch);
      continue;
    }
    if (ch != kDrumChannel) fl.synth_bank_select(synth, ch, instruments.first[ch]->first);
    fl.synth_program_change(synth, ch, instruments.first[ch]->second);
  }
  // All controllers reset, and the volume too (which that reset keeps), so that no piece
  // inherits the level another piece set.
  for (int ch = 0; ch < kSongChannels; ++ch) {
    fl.synth_cc(synth, ch, 121, 0);
    fl.synth_cc(synth, ch, 7, 100);
  }
  const std::vector<midi::Event>& ev = song.events;
  std::size_t next = 0;
  for (; next < ev.size() && ev[next].frame < position; ++next) {
    const int kind = ev[next].status & 0xF0;
    if (kind != 0x80 && kind != 0x90 && kind != 0xA0) send(fl, synth, song, ev[next]);
  }
  return next;
}

}  // namespace sequencing

std::vector<float> renderOffline(Synthesizer& synthesizer, const midi::Song& song, std::int64_t frames) {
  const FluidSynth& fl = synthesizer.fluid();
  fluid_synth_t* synth = synthesizer.get();
  synthesizer.preload(song);
  std::vector<float> out(std::size_t(frames) * 2);
  std::size_t next = sequencing::startAt(fl, synth, song, 0);
  std::int64_t position = 0;
  const std::vector<midi::Event>& ev = song.events;
  while (position < frames) {
    while (next < ev.size() && ev[next].frame <= position) sequencing::send(fl, synth, song, ev[next++]);
    std::int64_t until = next < ev.size() ? ev[next].frame : frames;
    if (position >= song.lengthFrames && position < frames) {
      sequencing::releaseAll(fl, synth);
      until = frames;
    }
    // The device renders in blocks of its buffer; events fall between them the same way.
    const int chunk = int(std::clamp<std::int64_t>(std::min(until, frames) - position, 1, 4096));
    float* at = out.data() + 2 * position;
    fl.synth_write_float(synth, chunk, at, 0, 2, at, 1, 2);
    position += chunk;
  }
  // Nothing of this song may sound on into the next one rendered.
  fl.synth_all_sounds_off(synth, -1);
  return out;
}

}  // namespace platform
