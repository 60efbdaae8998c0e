// The General MIDI synthesizer behind the music: FluidSynth with the game's soundfont and gain,
// its samples loaded only for the instruments the pieces choose, and the song's events fed to it.
#pragma once
#include <fluidsynth.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/fluidsynth_library.h"
#include "platform/audio/midi_file.h"

namespace platform {

// The soundfont's presets are read at once; an instrument's samples are read when a channel
// first selects it and let go when no channel holds it any more. The standard drum kit is read
// with the soundfont and kept.
class Synthesizer {
 public:
  // The synthesizer at `rate` with the first General MIDI soundfont found, on the FluidSynth
  // the process opens (fluidSynth(), opened here the first time). Nothing when the library
  // cannot be opened or no soundfont is installed, and then `why` (when given) says which.
  // Takes a while (the library, the soundfont's preset list): not for the game's thread.
  static std::unique_ptr<Synthesizer> load(int rate, std::string* why = nullptr);
  // The same on the functions of `library`, which the synthesizer keeps a copy of.
  static std::unique_ptr<Synthesizer> load(const FluidSynthLoad& library, int rate, std::string* why = nullptr);
  ~Synthesizer();
  Synthesizer(const Synthesizer&) = delete;
  Synthesizer& operator=(const Synthesizer&) = delete;

  fluid_synth_t* get() const { return synth_; }
  // The functions that drive it.
  const FluidSynth& fluid() const { return fl_; }

  // Reads the samples of every instrument `song` selects and keeps them until the next call,
  // so that the song's own program changes find them ready. Safe on any thread while another
  // renders; the reading happens here, on the caller's thread.
  // Holds the synthesizer's own lock while it reads: the events another thread sends
  // meanwhile wait for it. Lets go of what was read ahead.
  void preload(const midi::Song& song);
  // The instruments (bank, program) of `song` that neither the last song preloaded nor
  // reading ahead holds: what its preload would read.
  std::vector<std::pair<int, int>> toReadAhead(const midi::Song& song) const;
  // Reads the samples of one instrument and holds them until the next preload, which then
  // finds them read. Holds the synthesizer's lock while it reads, as preload does. Call both
  // on one thread.
  void readAhead(std::pair<int, int> instrument);

 private:
  explicit Synthesizer(const FluidSynth& fl) : fl_(fl) {}
  const FluidSynth fl_;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  int font_ = FLUID_FAILED;
  // On the preloading thread.
  std::set<std::pair<int, int>> held_;       // what the last preload holds, the drum kit too
  std::set<std::pair<int, int>> heldAhead_;  // what reading ahead holds
  int nextAhead_ = 0;                        // the next free channel for reading ahead
};

// Sending a song's events to the synthesizer, the same way for the game and for offline checks.
namespace sequencing {

// Each sends through `fl` to `synth`, a synthesizer made by the same library.

// One channel message or system exclusive message of `song`.
void send(const FluidSynth& fl, fluid_synth_t* synth, const midi::Song& song, const midi::Event& e);
// Lets every sounding note go into its release, sustain pedal included.
void releaseAll(const FluidSynth& fl, fluid_synth_t* synth);
// Controllers and programs as at the start of any piece, then everything but the notes that
// comes before `position`, so a piece resumed midway sounds as it would there. Returns the
// index of the first event still to send.
std::size_t startAt(const FluidSynth& fl, fluid_synth_t* synth, const midi::Song& song, std::int64_t position);

}  // namespace sequencing

// The first `frames` frames of `song` as the game plays it from its start (interleaved
// stereo at the synthesizer's rate), without any device.
std::vector<float> renderOffline(Synthesizer& synth, const midi::Song& song, std::int64_t frames);

}  // namespace platform
