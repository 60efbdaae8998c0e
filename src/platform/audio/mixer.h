// The device's mix: the music the sequencer rendered, the game's WAV effect and the menu's cue,
// at the player's volumes, with the game's effect held while the game is paused.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

// A sound ready to mix: interleaved stereo floats at the device's rate.
using Clip = std::shared_ptr<const std::vector<float>>;

// The effects sit below the music: they are baked at about -23 LUFS, the General MIDI pieces
// come out of the synthesizer some 8 dB quieter at unity, so the synthesizer's gain is raised
// (platform/audio/synth.cpp) and the effects are mixed in at this gain.
inline constexpr float kEffectGain = 0.5f;
// A sound cut off fades out over this many frames (~6 ms at 44.1 kHz) instead of clicking; a
// held effect fades out and back in over as many, and a new volume is reached over as many.
inline constexpr int kCutFadeFrames = 256;

// The gain of a volume setting: (percent / 100) squared, so that 100 is unity (the level the
// game has always had), 0 is silence, and the steps between sound about even (50 is -12 dB,
// 25 is -24 dB), where a straight line would do nearly everything in its last quarter. Values
// outside 0..100 count as the nearest end.
float volumeGain(int percent);

// Runs under the device lock: the game's thread calls in holding it, the device's callback
// mixes under it. The calls free no clip: each hands the clips it let go back to the caller,
// to be let go once the lock is released. mix() lets go of the clips that have played out, so
// the caller keeps a reference of its own to every clip it hands in (SdlMedia keeps them all).
class Mixer {
 public:
  // Clips a call let go of.
  struct Dropped {
    Clip first, second;
  };

  // The game's effect: plays `clip` from its start, cutting off the one playing (which fades
  // out); nothing stops it. Held like the effect before it while the game is paused.
  [[nodiscard]] Dropped playEffect(Clip clip);
  // The menu's cue: the same on a voice of its own, which nothing holds and the game's
  // effects do not touch.
  [[nodiscard]] Dropped playCue(Clip clip);
  // Holds the game's effect at its place (it fades out over kCutFadeFrames from there) or
  // lets it go on from that place (fading in). Holding twice, or letting go of what is not
  // held, changes nothing.
  [[nodiscard]] Dropped hold(bool on);
  bool held() const { return held_; }
  // True when mix() adds nothing: no effect or cue sounds, nothing cut off still fades out
  // (a held effect is silent until it is let go).
  bool silent() const;
  // The volumes, 0..100 percent each (see volumeGain), reached from the next mix on.
  void setVolumes(int musicPercent, int effectsPercent);

  // `out` holds `frames` frames of music: scales them to the music's volume, adds the effect
  // and the cue at the effects' volume, and keeps every sample within -1..1. At full volumes
  // (as at the start) the music is left as it was and each sound is added at kEffectGain.
  void mix(float* out, int frames);

 private:
  // A gain that goes to a new value over kCutFadeFrames instead of jumping there.
  struct Level {
    float from = 1, to = 1;
    int done = kCutFadeFrames;  // frames of the way from `from` to `to` mixed
    float at(int frame) const;
    bool steady() const { return done >= kCutFadeFrames; }
    void set(float gain);
    void advance(int frames);
  };
  // One voice: the sound playing and the one it cut off, fading out.
  struct Voice {
    Clip clip;
    std::size_t pos = 0;  // in samples
    int fadeIn = 0;       // frames still to fade in (after a hold)
    Clip fading;
    std::size_t fadingPos = 0;
    int fadingLeft = 0;  // frames
  };
  static Dropped cut(Voice& v, Clip clip, bool held);
  // Moves the voice's sound to its fading slot, fading out from where it is.
  static Clip fadeOut(Voice& v, bool keepPlaying);
  void mixFading(Voice& v, float* out, int frames) const;
  void mixPlaying(Voice& v, float* out, int frames) const;

  Voice effect_;
  Voice cue_;
  bool held_ = false;
  Level music_;
  Level effects_;
};

}  // namespace platform
