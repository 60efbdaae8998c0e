// The players' media: MIDI through a General MIDI software synthesizer and WAV effects, mixed
// into one SDL audio device.
#include "platform/audio/audio_sdl.h"

#include <SDL.h>
#include <dlfcn.h>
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

// The device runs only while something sounds: its thread would otherwise wake for every
// buffer of silence (SDL goes on asking for buffers even while a device is paused). Once
// music and effects have been silent for kQuietBeforeClosing, a keeper thread closes it; any
// call that gives it something to play has the keeper open it again, and what was asked for
// is heard from the new device's first buffers (a device opens paused, and SDL may write a
// buffer or two of silence before it is let go). The sequencer and the mixer live under a lock
// of their own (mixLock_), which the callback takes, so they do not care whether a device is
// open.
class SdlMedia : public Media {
 public:
  SdlMedia(const GameFolder& folder, std::function<void(const std::string&)> showError)
      : folder_(folder), showError_(std::move(showError)) {}

  ~SdlMedia() override {
    if (keeper_.joinable()) {
      {
        std::lock_guard lock(keeperMutex_);
        quit_ = true;
      }
      keeperWake_.notify_one();
      keeper_.join();
    }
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
    if (!openDevice(true)) {
      say(std::string("no audio device (") + SDL_GetError() + "); the game plays on without sound");
      return false;
    }
    defaultSound_ = defaultSound(rate_);
    sequencer_ = std::make_unique<Sequencer>(folder_, mixLock_, rate_);
    mci_ = std::make_unique<MciInterpreter>(*sequencer_);
    sequencer_->startLoading();
    SDL_PauseAudioDevice(device_, 0);
    deviceOpen_ = true;
    keeper_ = std::thread([this] { keep(); });
    return true;
  }

  int mciSendString(std::string_view command, std::string* reply) override {
    const int code = mci_->send(command, reply);
    wake();
    return code;
  }

  bool mciExecute(std::string_view command) override {
    const bool done = mci_->execute(command, [this](const std::string& message) {
      if (showError_) {
        showError_(message);
      } else if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "MCI", message.c_str(), nullptr) != 0) {
        say(message);
      }
    });
    wake();
    return done;
  }

  void prepareMusic(std::string_view gameName) override {
    if (sequencer_) sequencer_->prepare(gameName);
  }

  void musicCopiedFrom(std::string_view copy, std::string_view piece) override {
    if (sequencer_) sequencer_->copiedFrom(copy, piece);
  }

  void sndPlaySound(std::string_view gameName) override {
    Clip clip = clipFor(gameName);
    {
      // The effect that is cut off fades out over a few milliseconds instead of clicking.
      std::lock_guard lock(mixLock_);
      Mixer::Dropped dropped = mixer_.playEffect(std::move(clip));
    }  // clips let go here, outside the lock
    wake();
  }

  // The music and the effect stop and start together, in the same device buffer.
  void pause(bool on) override {
    {
      std::lock_guard lock(mixLock_);
      sequencer_->pause(on);  // takes the lock again: it nests
      Mixer::Dropped dropped = mixer_.hold(on);
    }
    wake();
  }

  void setVolumes(int musicPercent, int effectsPercent) override {
    std::lock_guard lock(mixLock_);
    mixer_.setVolumes(musicPercent, effectsPercent);
  }

  void playCue(std::string_view gameName) override {
    Clip clip = clipFor(gameName);
    {
      std::lock_guard lock(mixLock_);
      Mixer::Dropped dropped = mixer_.playCue(std::move(clip));
    }
    wake();
  }

 private:
  // How long music and effects stay silent before the device is closed: long enough that
  // the effects of a scene or a menu follow each other on one open device.
  static constexpr int kQuietBeforeClosing = 2;  // seconds

  // Opens the device (the first time at the rate and buffer the system prefers, later at the
  // same ones, which SDL converts to when the system now has others). Keeper only, once
  // started.
  bool openDevice(bool first) {
    SDL_AudioSpec want{}, have{};
    want.freq = first ? kWantedRate : rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = first ? Uint16(kAudioBufferFrames) : bufferFrames_;
    want.callback = [](void* self, Uint8* stream, int len) {
      static_cast<SdlMedia*>(self)->mix(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
    };
    want.userdata = this;
    const int changes = first ? SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE : 0;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, changes);
    if (!device) return false;
    if (first) {
      rate_ = have.freq;
      bufferFrames_ = have.samples;
    }
    {
      std::lock_guard lock(mixLock_);
      quietFrames_ = 0;
      closeAsked_ = false;
    }
    device_ = device;
    return true;
  }

  // Music and effects are silent and stay so until the game's thread asks for more. Mix lock.
  bool quiet() const { return sequencer_->quiet() && mixer_.silent(); }

  // Has the keeper open the device when something is to sound; called after every call that
  // may have given the sequencer or the mixer something to play.
  void wake() {
    bool wanted = false;
    {
      std::lock_guard lock(mixLock_);
      wanted = !quiet();
    }
    if (!wanted) return;
    {
      std::lock_guard lock(keeperMutex_);
      if (deviceOpen_) return;
      soundWanted_ = true;
    }
    keeperWake_.notify_one();
  }

  // The keeper: opens the device when the game's thread wants sound, closes it when the
  // callback has heard silence long enough. Only this thread opens and closes the device once
  // the media has started, so neither the game's thread nor the callback ever waits for it.
  void keep() {
    std::unique_lock lock(keeperMutex_);
    bool failed = false;
    while (!quit_) {
      if (failed) {
        // Tried again now and then while something waits to sound (a sound server restarting).
        keeperWake_.wait_for(lock, std::chrono::seconds(1));
      } else {
        keeperWake_.wait(lock, [this] { return quit_ || soundWanted_ || silenceHeard_; });
      }
      if (quit_) break;
      soundWanted_ = silenceHeard_ = false;
      lock.unlock();
      bool quietNow = false, quietLong = false;
      {
        std::lock_guard mixLock(mixLock_);
        quietNow = quiet();
        quietLong = quietNow && quietFrames_ >= std::int64_t(kQuietBeforeClosing) * rate_;
      }
      failed = false;
      if (!device_ && !quietNow) {
        if (openDevice(false)) {
          SDL_PauseAudioDevice(device_, 0);
        } else {
          if (!openFailedSaid_) say(std::string("the audio device did not open again (") + SDL_GetError() + ")");
          openFailedSaid_ = true;
          failed = true;
        }
      } else if (device_ && quietLong) {
        // The callback may be waiting for the mix lock: it is not held here.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
      }
      lock.lock();
      if (deviceOpen_ && !device_) {
        deviceOpen_ = false;
        // A sound given while the device was closing found it still open and did not ask
        // for it: it is looked for here, now that every later one will ask.
        lock.unlock();
        bool wanted = false;
        {
          std::lock_guard mixLock(mixLock_);
          wanted = !quiet();
        }
        lock.lock();
        soundWanted_ = soundWanted_ || wanted;
      }
      deviceOpen_ = device_ != 0;
    }
  }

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
    std::lock_guard lock(mixLock_);
    if (scratch_.size() < std::size_t(frames) * 2) scratch_.resize(std::size_t(frames) * 2);
    std::fill(out, out + 2 * frames, 0.0f);
    sequencer_->render(out, frames, scratch_.data());
    mixer_.mix(out, frames);
    if (!quiet()) {
      quietFrames_ = 0;
      closeAsked_ = false;
      return;
    }
    quietFrames_ += frames;
    if (closeAsked_ || quietFrames_ < std::int64_t(kQuietBeforeClosing) * rate_) return;
    closeAsked_ = true;
    {
      std::lock_guard keeper(keeperMutex_);
      silenceHeard_ = true;
    }
    keeperWake_.notify_one();
  }

  GameFolder folder_;
  std::function<void(const std::string&)> showError_;
  bool audioInit_ = false;
  int rate_ = kWantedRate;
  Uint16 bufferFrames_ = kAudioBufferFrames;
  std::unique_ptr<Sequencer> sequencer_;
  std::unique_ptr<MciInterpreter> mci_;
  Clip defaultSound_;
  std::map<std::string, Clip> clips_;

  // The keeper's: the game's thread before the keeper starts, the keeper after.
  SDL_AudioDeviceID device_ = 0;
  bool openFailedSaid_ = false;
  std::thread keeper_;

  // Keeper lock.
  std::mutex keeperMutex_;
  std::condition_variable keeperWake_;
  bool deviceOpen_ = false;
  bool soundWanted_ = false;   // the game's thread gave the media something to play
  bool silenceHeard_ = false;  // the callback has heard kQuietBeforeClosing of silence
  bool quit_ = false;

  // Mix lock (the callback runs under it; it nests).
  std::recursive_mutex mixLock_;
  std::vector<float> scratch_;
  Mixer mixer_;
  std::int64_t quietFrames_ = 0;  // frames mixed since the last sound
  bool closeAsked_ = false;       // the keeper was told of this silence
};

}  // namespace

std::unique_ptr<Media> makeSdlMedia(const GameFolder& folder, std::function<void(const std::string&)> showError) {
  auto media = std::make_unique<SdlMedia>(folder, std::move(showError));
  if (!media->start()) {
    media.reset();
    return std::make_unique<SilentMedia>();
  }
  return media;
}

}  // namespace platform
