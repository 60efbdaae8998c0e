// The General MIDI synthesizer behind the music: FluidSynth with the game's soundfont and gain,
// its samples loaded only for the instruments the pieces choose, and the song's events fed to it.
#pragma once
#include <fluidsynth.h>

#include <cstdint>
#include <memory>
#include <string>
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
  void preload(const midi::Song& song);

 private:
  explicit Synthesizer(const FluidSynth& fl) : fl_(fl) {}
  const FluidSynth fl_;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  int font_ = FLUID_FAILED;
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
