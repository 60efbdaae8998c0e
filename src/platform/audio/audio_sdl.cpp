// The players' media: MIDI through a General MIDI software synthesizer and WAV effects, mixed
// into one SDL audio device.
#include "platform/audio/audio_sdl.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fluidsynth.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/audio/mci.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sequencer.h"
#include "platform/audio/synth.h"
#include "platform/audio/wav_check.h"

namespace platform {

namespace {

constexpr int kWantedRate = 44100;
// An effect is a second or two; anything near this size is not one of ours.
constexpr std::size_t kLargestEffect = std::size_t(64) << 20;

void say(const std::string& line) { std::fprintf(stderr, "sound: %s\n", line.c_str()); }

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card the ALSA library explains its failure in a screenful of
// lines on standard error, every time a device is opened; our one line says the same. SDL
// loads the library by itself at run time, so we reach it the same way (the same loaded
// instance) and leave it loaded so the quiet handler stays in place.
void quietenAlsa() {
  static const bool done = [] {
    if (void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
      using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
      if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"))) set(ignoreAlsaError);
    }
    return true;
  }();
  (void)done;
}

// ---------------------------------------------------------------------------------------
// Effects: one at a time; a new one cuts off the old (platform/audio/mixer.h mixes them).

// The short sound played when an effect's file cannot be played: two soft bell tones.
Clip defaultSound(int rate) {
  auto samples = std::make_shared<std::vector<float>>();
  const int frames = rate * 22 / 100;
  samples->resize(std::size_t(frames) * 2);
  const double pi = 3.14159265358979;
  for (int i = 0; i < frames; ++i) {
    const double t = double(i) / rate;
    const double t2 = t - 0.07;  // the second, lower tone
    // Each tone starts from zero and the whole fades out over its last 20 ms: no clicks.
    const double fade = std::min(1.0, (double(frames - i) / rate) / 0.02);
    double v = 0.25 * std::exp(-t * 18) * std::sin(2 * pi * 880 * t);
    if (t2 >= 0) v += 0.25 * std::exp(-t2 * 14) * std::sin(2 * pi * 660 * t2);
    (*samples)[2 * i] = (*samples)[2 * i + 1] = float(v * fade);
  }
  return samples;
}

// A WAV file converted to the device's format, or nothing: when the file cannot be read
// (`why` stays empty) or is refused (`why` says why). The file is read whole and checked
// before the converter sees it, so a damaged header cannot make it ask for gigabytes.
Clip loadWav(const std::filesystem::path& path, int rate, std::string& why) {
  const FileBytes read = readRegularFile(path, kLargestEffect);
  if (!read.bytes) {
    // A missing file says nothing here: it is looked for again next time.
    if (read.error != ENOENT) why = read.why().english;
    return nullptr;
  }
  const std::string& bytes = *read.bytes;
  why = checkWav(bytes);
  if (!why.empty()) return nullptr;
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &format, &data, &length)) {
    why = SDL_GetError();
    return nullptr;
  }
  SDL_AudioStream* stream = SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_F32SYS, 2, rate);
  Clip clip;
  if (stream && SDL_AudioStreamPut(stream, data, int(length)) == 0 && SDL_AudioStreamFlush(stream) == 0) {
    auto samples = std::make_shared<std::vector<float>>(std::size_t(SDL_AudioStreamAvailable(stream)) / sizeof(float));
    const int got = SDL_AudioStreamGet(stream, samples->data(), int(samples->size() * sizeof(float)));
    if (got >= 0) {
      samples->resize(std::size_t(got) / sizeof(float) / 2 * 2);
      clip = std::move(samples);
    }
  }
  if (!clip) why = SDL_GetError();
  if (stream) SDL_FreeAudioStream(stream);
  SDL_FreeWAV(data);
  return clip;
}

// ---------------------------------------------------------------------------------------

class SdlMedia : public Media {
 public:
  SdlMedia(const GameFolder& folder, std::function<void(const std::string&)> showError)
      : folder_(folder), showError_(std::move(showError)) {}

  ~SdlMedia() override {
    if (sequencer_) sequencer_->finishLoading();
    if (device_) SDL_CloseAudioDevice(device_);
    sequencer_.reset();
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Opens the device and starts it; false (after one line on standard error, unless the
  // silent driver was asked for) when there is none.
  bool start() {
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      say(std::string("no audio (") + SDL_GetError() + "); the game plays on without sound");
      return false;
    }
    audioInit_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kAudioBufferFrames;
    want.callback = [](void* self, Uint8* stream, int len) {
      static_cast<SdlMedia*>(self)->mix(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
    };
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (!device_) {
      say(std::string("no audio device (") + SDL_GetError() + "); the game plays on without sound");
      return false;
    }
    rate_ = have.freq;
    scratch_.resize(std::size_t(have.samples) * 2);
    defaultSound_ = defaultSound(rate_);
    sequencer_ = std::make_unique<Sequencer>(folder_, device_, rate_);
    mci_ = std::make_unique<MciInterpreter>(*sequencer_);
    sequencer_->startLoading();
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  int mciSendString(std::string_view command, std::string* reply) override { return mci_->send(command, reply); }

  bool mciExecute(std::string_view command) override {
    return mci_->execute(command, [this](const std::string& message) {
      if (showError_) {
        showError_(message);
      } else if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "MCI", message.c_str(), nullptr) != 0) {
        say(message);
      }
    });
  }

  void sndPlaySound(std::string_view gameName) override {
    Clip clip = clipFor(gameName);
    // The effect that is cut off fades out over a few milliseconds instead of clicking.
    SDL_LockAudioDevice(device_);
    Mixer::Dropped dropped = mixer_.playEffect(std::move(clip));
    SDL_UnlockAudioDevice(device_);
  }  // clips let go here, outside the lock

  // The music and the effect stop and start together, in the same device buffer.
  void pause(bool on) override {
    SDL_LockAudioDevice(device_);
    sequencer_->pause(on);  // takes the lock again: SDL's device lock nests
    Mixer::Dropped dropped = mixer_.hold(on);
    SDL_UnlockAudioDevice(device_);
  }

  void setVolumes(int musicPercent, int effectsPercent) override {
    SDL_LockAudioDevice(device_);
    mixer_.setVolumes(musicPercent, effectsPercent);
    SDL_UnlockAudioDevice(device_);
  }

  void playCue(std::string_view gameName) override {
    Clip clip = clipFor(gameName);
    SDL_LockAudioDevice(device_);
    Mixer::Dropped dropped = mixer_.playCue(std::move(clip));
    SDL_UnlockAudioDevice(device_);
  }

 private:
  // The sound of a game file name, read once and kept: the file converted to the device's
  // format, or the default sound when it cannot be played; nothing for an empty name.
  Clip clipFor(std::string_view gameName) {
    if (gameName.empty()) return nullptr;
    const std::string name(gameName);
    auto cached = clips_.find(name);
    if (cached != clips_.end()) return cached->second;
    const std::filesystem::path file = folder_.map(name);
    std::string why;
    Clip clip = loadWav(file, rate_, why);
    if (clip) {
      clips_.emplace(name, clip);
      return clip;
    }
    // A missing file is looked for again next time; a refused one is not, and is named once.
    if (!why.empty()) {
      say(file.string() + ": " + why + "; the default sound plays instead");
      clips_.emplace(name, defaultSound_);
    }
    return defaultSound_;
  }

  void mix(float* out, int frames) {
    if (scratch_.size() < std::size_t(frames) * 2) scratch_.resize(std::size_t(frames) * 2);
    std::fill(out, out + 2 * frames, 0.0f);
    sequencer_->render(out, frames, scratch_.data());
    mixer_.mix(out, frames);
  }

  GameFolder folder_;
  std::function<void(const std::string&)> showError_;
  bool audioInit_ = false;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = kWantedRate;
  std::unique_ptr<Sequencer> sequencer_;
  std::unique_ptr<MciInterpreter> mci_;
  Clip defaultSound_;
  std::map<std::string, Clip> clips_;

  // Device lock.
  std::vector<float> scratch_;
  Mixer mixer_;
};

}  // namespace

std::unique_ptr<Media> makeSdlMedia(const GameFolder& folder, std::function<void(const std::string&)> showError) {
  // The synthesizer's own chatter (soundfont warnings and the like) stays off the terminal.
  for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, nullptr, nullptr);
  auto media = std::make_unique<SdlMedia>(folder, std::move(showError));
  if (!media->start()) {
    media.reset();
    return std::make_unique<SilentMedia>();
  }
  return media;
}

}  // namespace platform
