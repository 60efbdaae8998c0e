// The device's mix: the music the sequencer rendered, the game's WAV effect and the menu's cue,
// at the player's volumes, with the game's effect held while the game is paused.
#include "platform/audio/mixer.h"

#include <algorithm>
#include <utility>

namespace platform {

float volumeGain(int percent) {
  const int p = std::clamp(percent, 0, 100);
  return float(p * p) / 10000.0f;
}

float Mixer::Level::at(int frame) const {
  const int k = done + frame;
  if (k >= kCutFadeFrames) return to;
  return from + (to - from) * float(k) / kCutFadeFrames;
}

void Mixer::Level::set(float gain) {
  if (steady() && to == gain) return;
  from = at(0);
  to = gain;
  done = 0;
}

void Mixer::Level::advance(int frames) { done = std::min(kCutFadeFrames, done + frames); }

Mixer::Dropped Mixer::cut(Voice& v, Clip clip, bool held) {
  Dropped dropped;
  if (held) {
    // The sound held is silent already (it faded out when it was held); what fades now
    // finishes its fade.
    dropped.first = std::move(v.clip);
  } else {
    dropped.first = std::move(v.fading);
    if (v.clip) {
      v.fading = std::move(v.clip);
      v.fadingPos = v.pos;
      // From the level it is at: lower while it still fades in.
      v.fadingLeft = kCutFadeFrames - v.fadeIn;
    }
  }
  v.clip = std::move(clip);
  v.pos = 0;
  v.fadeIn = 0;
  return dropped;
}

Mixer::Dropped Mixer::playEffect(Clip clip) { return cut(effect_, std::move(clip), held_); }

Mixer::Dropped Mixer::playCue(Clip clip) { return cut(cue_, std::move(clip), false); }

Mixer::Dropped Mixer::hold(bool on) {
  Dropped dropped;
  if (on == held_) return dropped;
  held_ = on;
  Voice& v = effect_;
  if (!v.clip) return dropped;
  if (on) {
    // The effect stays where it is; a copy of what follows fades out, so that it goes quiet
    // without a click.
    dropped.first = std::exchange(v.fading, v.clip);
    v.fadingPos = v.pos;
    v.fadingLeft = kCutFadeFrames - v.fadeIn;
    v.fadeIn = 0;
  } else {
    v.fadeIn = kCutFadeFrames;
  }
  return dropped;
}

bool Mixer::silent() const { return !effect_.fading && !cue_.fading && !cue_.clip && (!effect_.clip || held_); }

void Mixer::setVolumes(int musicPercent, int effectsPercent) {
  music_.set(volumeGain(musicPercent));
  effects_.set(volumeGain(effectsPercent));
}

void Mixer::mixFading(Voice& v, float* out, int frames) const {
  if (!v.fading) return;
  const std::vector<float>& s = *v.fading;
  const int n = int(std::min<std::size_t>(std::min(frames, v.fadingLeft), (s.size() - v.fadingPos) / 2));
  for (int i = 0; i < n; ++i) {
    const float gain = effects_.at(i) * kEffectGain * float(v.fadingLeft - i) / kCutFadeFrames;
    out[2 * i] += gain * s[v.fadingPos + 2 * i];
    out[2 * i + 1] += gain * s[v.fadingPos + 2 * i + 1];
  }
  v.fadingPos += 2 * std::size_t(n);
  v.fadingLeft -= n;
  if (v.fadingLeft <= 0 || v.fadingPos >= s.size()) v.fading.reset();
}

void Mixer::mixPlaying(Voice& v, float* out, int frames) const {
  if (!v.clip) return;
  const std::vector<float>& s = *v.clip;
  const int n = int(std::min(std::size_t(frames), (s.size() - v.pos) / 2));
  for (int i = 0; i < n; ++i) {
    float gain = effects_.at(i) * kEffectGain;
    if (i < v.fadeIn) gain *= float(kCutFadeFrames - v.fadeIn + i + 1) / kCutFadeFrames;
    out[2 * i] += gain * s[v.pos + 2 * i];
    out[2 * i + 1] += gain * s[v.pos + 2 * i + 1];
  }
  v.pos += 2 * std::size_t(n);
  v.fadeIn = std::max(0, v.fadeIn - n);
  if (v.pos >= s.size()) v.clip.reset();
}

void Mixer::mix(float* out, int frames) {
  if (!music_.steady() || music_.to != 1.0f) {
    for (int i = 0; i < frames; ++i) {
      const float gain = music_.at(i);
      out[2 * i] *= gain;
      out[2 * i + 1] *= gain;
    }
  }
  music_.advance(frames);
  // The effect cut off goes on fading while the effect is held: it is what holding faded.
  mixFading(effect_, out, frames);
  if (!held_) mixPlaying(effect_, out, frames);
  mixFading(cue_, out, frames);
  mixPlaying(cue_, out, frames);
  effects_.advance(frames);
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform
