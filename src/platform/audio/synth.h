// The General MIDI synthesizer behind the music: FluidSynth with the game's soundfont and gain,
// its samples loaded only for the instruments the pieces choose, and the song's events fed to it.
#pragma once
#include <fluidsynth.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/midi_file.h"

namespace platform {

// The soundfont's presets are read at once; an instrument's samples are read when a channel
// first selects it and let go when no channel holds it any more. The standard drum kit is read
// with the soundfont and kept.
class Synthesizer {
 public:
  // The synthesizer at `rate` with the first General MIDI soundfont found; nothing when none
  // is installed. Takes a while (the soundfont's preset list): not for the game's thread.
  static std::unique_ptr<Synthesizer> load(int rate);
  ~Synthesizer();
  Synthesizer(const Synthesizer&) = delete;
  Synthesizer& operator=(const Synthesizer&) = delete;

  fluid_synth_t* get() const { return synth_; }

  // Reads the samples of every instrument `song` selects and keeps them until the next call,
  // so that the song's own program changes find them ready. Safe on any thread while another
  // renders; the reading happens here, on the caller's thread.
  void preload(const midi::Song& song);

 private:
  Synthesizer() = default;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  int font_ = FLUID_FAILED;
};

// Sending a song's events to the synthesizer, the same way for the game and for offline checks.
namespace sequencing {

// One channel message or system exclusive message of `song`.
void send(fluid_synth_t* synth, const midi::Song& song, const midi::Event& e);
// Lets every sounding note go into its release, sustain pedal included.
void releaseAll(fluid_synth_t* synth);
// Controllers and programs as at the start of any piece, then everything but the notes that
// comes before `position`, so a piece resumed midway sounds as it would there. Returns the
// index of the first event still to send.
std::size_t startAt(fluid_synth_t* synth, const midi::Song& song, std::int64_t position);

}  // namespace sequencing

// The first `frames` frames of `song` as the game plays it from its start (interleaved
// stereo at the synthesizer's rate), without any device.
std::vector<float> renderOffline(Synthesizer& synth, const midi::Song& song, std::int64_t frames);

}  // namespace platform
