// The players' media: MIDI through a General MIDI software synthesizer and WAV effects, mixed
// into one SDL audio device.
#include "platform/audio_sdl.h"

#include <SDL.h>
#include <dlfcn.h>
#include <malloc.h>
#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/mci.h"
#include "platform/synth.h"
#include "platform/wav_check.h"

namespace platform {

// ---------------------------------------------------------------------------------------
// Standard MIDI files

namespace midi {

namespace {

struct Reader {
  std::string_view bytes;
  std::size_t pos = 0;
  bool ok = true;

  bool more() const { return ok && pos < bytes.size(); }
  std::uint8_t byte() {
    if (pos >= bytes.size()) {
      ok = false;
      return 0;
    }
    return static_cast<std::uint8_t>(bytes[pos++]);
  }
  std::uint32_t be(int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | byte();
    return v;
  }
  std::uint32_t varlen() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t b = byte();
      v = (v << 7) | (b & 0x7F);
      if (!(b & 0x80)) return v;
    }
    ok = false;
    return v;
  }
  std::string_view take(std::size_t n) {
    if (n > bytes.size() - pos) {
      ok = false;
      n = bytes.size() - pos;
    }
    std::string_view s = bytes.substr(pos, n);
    pos += n;
    return s;
  }
};

struct TickEvent {
  std::uint64_t tick;
  Event event;
};

struct TempoChange {
  std::uint64_t tick;
  std::uint32_t usPerQuarter;
};

// One track's events, appended to `out`; returns the tick of its end.
std::uint64_t readTrack(std::string_view data, std::vector<TickEvent>& out, std::vector<TempoChange>& tempi,
                        std::vector<std::vector<std::uint8_t>>& sysex) {
  Reader r{data};
  std::uint64_t tick = 0;
  std::uint64_t complete = 0;  // tick of the last whole event: where a cut track ends
  std::uint8_t running = 0;
  for (; r.more(); complete = tick) {
    const std::uint32_t delta = r.varlen();
    if (!r.ok) break;
    tick += delta;
    std::uint8_t status = r.byte();
    if (!r.ok) break;
    if (status < 0x80) {
      // Running status: the byte read is the first data byte.
      if (!running) break;
      --r.pos;
      status = running;
    }
    if (status < 0xF0) {
      running = status;
      const std::uint8_t d1 = r.byte();
      const bool twoBytes = (status & 0xF0) != 0xC0 && (status & 0xF0) != 0xD0;
      const std::uint8_t d2 = twoBytes ? r.byte() : 0;
      if (!r.ok) break;
      out.push_back({tick, {0, status, std::uint8_t(d1 & 0x7F), std::uint8_t(d2 & 0x7F), -1}});
    } else if (status == 0xFF) {
      const std::uint8_t type = r.byte();
      const std::uint32_t len = r.varlen();
      const std::string_view payload = r.take(len);
      if (!r.ok) break;
      if (type == 0x2F) return tick;
      if (type == 0x51 && len == 3) {
        const auto b = [&](int i) { return std::uint32_t(static_cast<std::uint8_t>(payload[i])); };
        const std::uint32_t us = (b(0) << 16) | (b(1) << 8) | b(2);
        if (us > 0) tempi.push_back({tick, us});
      }
    } else if (status == 0xF0 || status == 0xF7) {
      running = 0;
      const std::uint32_t len = r.varlen();
      const std::string_view payload = r.take(len);
      if (!r.ok) break;
      // A continuation packet (0xF7) is sent raw only by devices that need it; the synth
      // takes whole messages, so only complete 0xF0 messages go through.
      if (status == 0xF0) {
        std::vector<std::uint8_t> msg(payload.begin(), payload.end());
        if (!msg.empty() && msg.back() == 0xF7) msg.pop_back();
        sysex.push_back(std::move(msg));
        out.push_back({tick, {0, 0xF0, 0, 0, std::int32_t(sysex.size() - 1)}});
      }
    } else {
      // System common and real-time bytes have no place in a file: the track ends here.
      break;
    }
  }
  return complete;
}

}  // namespace

std::optional<Song> parseSong(std::string_view bytes, int sampleRate) {
  // A RIFF "RMID" file carries the standard file in its "data" chunk.
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "RMID") {
    Reader r{bytes, 12};
    std::string_view inner;
    while (r.more()) {
      const std::string_view id = r.take(4);
      const std::uint32_t len = r.byte() | (r.byte() << 8) | (r.byte() << 16) | (std::uint32_t(r.byte()) << 24);
      const std::string_view body = r.take(len);
      if (!r.ok) break;
      if (id == "data") {
        inner = body;
        break;
      }
      if (len & 1) r.byte();
    }
    if (inner.empty()) return std::nullopt;
    bytes = inner;
  }

  Reader r{bytes};
  if (r.take(4) != "MThd") return std::nullopt;
  const std::uint32_t headerLen = r.be(4);
  if (!r.ok || headerLen < 6) return std::nullopt;
  r.be(2);  // format: 0, 1 and 2 all merge their tracks into one timeline
  const std::uint32_t trackCount = r.be(2);
  const std::uint16_t division = std::uint16_t(r.be(2));
  r.take(headerLen - 6);
  if (!r.ok || division == 0) return std::nullopt;

  Song song;
  song.sampleRate = sampleRate;
  std::vector<TickEvent> events;
  std::vector<TempoChange> tempi;
  std::uint64_t endTick = 0;
  for (std::uint32_t t = 0; t < trackCount && r.more(); ++t) {
    // Chunks other than tracks are skipped, as the format asks.
    std::string_view id, data;
    do {
      id = r.take(4);
      data = r.take(r.be(4));
    } while (r.ok && id != "MTrk" && r.more());
    if (id != "MTrk") break;
    endTick = std::max(endTick, readTrack(data, events, tempi, song.sysex));
  }

  std::stable_sort(events.begin(), events.end(), [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });
  std::stable_sort(tempi.begin(), tempi.end(), [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });

  // Tick to microseconds along the tempo map (or at a fixed rate for SMPTE time).
  const bool smpte = division & 0x8000;
  double usPerTickSmpte = 0;
  if (smpte) {
    const int fps = -static_cast<std::int8_t>(division >> 8);
    const int ticksPerFrame = division & 0xFF;
    if (fps <= 0 || ticksPerFrame == 0) return std::nullopt;
    usPerTickSmpte = 1e6 / ((fps == 29 ? 29.97 : double(fps)) * ticksPerFrame);
  }
  std::size_t tempoIndex = 0;
  std::uint64_t tempoTick = 0;
  double tempoUs = 0;
  double usPerQuarter = 500000;
  const auto usAt = [&](std::uint64_t tick) {
    if (smpte) return double(tick) * usPerTickSmpte;
    while (tempoIndex < tempi.size() && tempi[tempoIndex].tick <= tick) {
      tempoUs += double(tempi[tempoIndex].tick - tempoTick) * usPerQuarter / division;
      tempoTick = tempi[tempoIndex].tick;
      usPerQuarter = tempi[tempoIndex].usPerQuarter;
      ++tempoIndex;
    }
    return tempoUs + double(tick - tempoTick) * usPerQuarter / division;
  };
  const auto frameAt = [&](std::uint64_t tick) {
    return std::int64_t(std::llround(std::clamp(usAt(tick) * sampleRate / 1e6, 0.0, double(kLatestFrame))));
  };

  song.events.reserve(events.size());
  for (TickEvent& e : events) {
    e.event.frame = frameAt(e.tick);
    song.events.push_back(e.event);
  }
  song.lengthFrames = frameAt(endTick);
  if (!song.events.empty()) song.lengthFrames = std::max(song.lengthFrames, song.events.back().frame);
  return song;
}

}  // namespace midi

namespace {

constexpr int kWantedRate = 44100;
constexpr int kBufferFrames = 1024;  // ~23 ms: the music's end is seen that soon
// Music sits above the effects: the effects are baked at about -23 LUFS, the General MIDI
// pieces come out of the synthesizer some 8 dB quieter at unity, so the synthesizer's gain
// is raised (platform/synth.cpp) and the effects are mixed in lower.
constexpr float kEffectGain = 0.5f;
constexpr int kCutFadeFrames = 256;  // ~6 ms
// An effect is a second or two; anything near this size is not one of ours.
constexpr std::uintmax_t kLargestEffect = std::uintmax_t(64) << 20;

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
// The sequencer: plays one song on the synthesizer from the audio callback. Everything
// marked "device lock" is touched by the game's thread only while it holds the device
// lock, and by the callback, which runs under it.

class Sequencer : public MidiPlayer {
 public:
  Sequencer(const GameFolder& folder, SDL_AudioDeviceID device, int rate) : folder_(folder), device_(device), rate_(rate) {}
  // The device must be closed first (after finishLoading): nothing may render any more.
  ~Sequencer() override { finishLoading(); }

  // Loads the synthesizer on a thread of its own (half a second and more that the game's
  // thread must not wait), which then stays to read the instruments of each piece opened.
  void startLoading() {
    worker_ = std::thread([this] {
      std::unique_ptr<Synthesizer> synth = Synthesizer::load(rate_);
      if (!synth) {
        say(std::string("no General MIDI soundfont in /usr/share/sounds/sf2; the music stays silent"));
        SDL_LockAudioDevice(device_);
        fontFailed_ = true;
        SDL_UnlockAudioDevice(device_);
        return;
      }
      Synthesizer* loaded = synth.get();
      SDL_LockAudioDevice(device_);
      synth_ = std::move(synth);
      SDL_UnlockAudioDevice(device_);
      std::unique_lock lock(requestMutex_);
      bool trimDue = false;
      while (!quit_) {
        if (std::shared_ptr<const midi::Song> song = std::exchange(request_, nullptr)) {
          lock.unlock();
          loaded->preload(*song);
          SDL_LockAudioDevice(device_);
          if (song == song_) waiting_ = false;
          SDL_UnlockAudioDevice(device_);
          lock.lock();
          trimDue = true;
          continue;
        }
        // Once the piece has started, the instruments only the pieces before it held are
        // gone: their memory goes back to the system instead of waiting in the heap.
        if (trimDue && !requestReady_.wait_for(lock, std::chrono::milliseconds(250), [this] { return quit_ || request_; })) {
          malloc_trim(0);
          trimDue = false;
        } else if (!trimDue) {
          requestReady_.wait(lock);
        }
      }
    });
  }

  // Stops the loader thread, waiting for what it is reading.
  void finishLoading() {
    {
      std::lock_guard lock(requestMutex_);
      quit_ = true;
    }
    requestReady_.notify_one();
    if (worker_.joinable()) worker_.join();
  }

  int open(std::string_view gameName) override {
    if (fontFailed_) return mci::kCannotLoadDriver;
    const std::optional<std::string> bytes = folder_.readBytes(gameName);
    if (!bytes) return folder_.exists(gameName) ? mci::kHardware : mci::kFileNotFound;
    std::optional<midi::Song> song = midi::parseSong(*bytes, rate_);
    if (!song) return mci::kInvalidFile;
    std::shared_ptr<const midi::Song> fresh = std::make_shared<midi::Song>(std::move(*song));
    {
      std::lock_guard lock(requestMutex_);
      request_ = fresh;
    }
    SDL_LockAudioDevice(device_);
    song_.swap(fresh);
    waiting_ = true;  // for its instruments, read on the loader thread
    position_ = 0;
    next_ = 0;
    release_ = playing_.exchange(false) || release_;
    SDL_UnlockAudioDevice(device_);
    requestReady_.notify_one();
    return mci::kOk;  // the old song goes here, outside the lock
  }

  int play(std::optional<std::int64_t> fromMs) override {
    SDL_LockAudioDevice(device_);
    if (song_) {
      const bool wasPlaying = playing_.load();
      if (fromMs) {
        position_ = std::clamp<std::int64_t>(song_->frameOfMs(*fromMs), 0, song_->lengthFrames);
        release_ = release_ || wasPlaying;
      }
      if (fromMs || !wasPlaying) restart_ = true;
      playing_ = true;
    }
    SDL_UnlockAudioDevice(device_);
    return mci::kOk;
  }

  void stop() override {
    SDL_LockAudioDevice(device_);
    if (playing_.exchange(false)) release_ = true;
    SDL_UnlockAudioDevice(device_);
  }

  bool playing() const override { return playing_; }

  void seek(std::int64_t ms) override {
    SDL_LockAudioDevice(device_);
    if (playing_.exchange(false)) release_ = true;
    if (song_) position_ = std::clamp<std::int64_t>(song_->frameOfMs(ms), 0, song_->lengthFrames);
    SDL_UnlockAudioDevice(device_);
  }

  void close() override {
    std::shared_ptr<const midi::Song> old;
    SDL_LockAudioDevice(device_);
    old.swap(song_);
    if (playing_.exchange(false)) release_ = true;
    position_ = 0;
    SDL_UnlockAudioDevice(device_);
  }

  std::int64_t lengthMs() const override {
    SDL_LockAudioDevice(device_);
    const std::int64_t ms = song_ ? song_->msOfFrame(song_->lengthFrames) : 0;
    SDL_UnlockAudioDevice(device_);
    return ms;
  }

  std::int64_t positionMs() const override {
    SDL_LockAudioDevice(device_);
    const std::int64_t ms = song_ ? song_->msOfFrame(position_) : 0;
    SDL_UnlockAudioDevice(device_);
    return ms;
  }

  // Adds `frames` frames of music to the interleaved stereo buffer. Audio callback only.
  void render(float* out, int frames, float* scratch) {
    if (!synth_) {
      // Still loading: a piece waits at its position. Without a soundfont, time runs on in
      // silence so that whoever waits for the end still sees it.
      if (fontFailed_ && playing_) advanceSilently(frames);
      return;
    }
    fluid_synth_t* synth = synth_->get();
    if (waiting_ && song_) {
      // The piece's instruments are still being read: it waits at its position, and the
      // notes already sounding go on as they were.
      fluid_synth_write_float(synth, frames, scratch, 0, 2, scratch, 1, 2);
      for (int i = 0; i < 2 * frames; ++i) out[i] += scratch[i];
      return;
    }
    // Long after the last voice has died (reverb tail included) the synthesizer only makes
    // silence: skip it and spare the processor while no music plays.
    if (!playing_ && !release_ && !restart_ && fluid_synth_get_active_voice_count(synth) == 0) {
      idleFrames_ += frames;
      if (idleFrames_ > 4 * std::int64_t(rate_)) return;
    } else {
      idleFrames_ = 0;
    }
    if (release_) {
      sequencing::releaseAll(synth);
      release_ = false;
    }
    if (restart_ && song_) {
      next_ = sequencing::startAt(synth, *song_, position_);
      restart_ = false;
    }
    int done = 0;
    while (done < frames) {
      int chunk = frames - done;
      if (playing_ && song_) {
        const std::vector<midi::Event>& ev = song_->events;
        while (next_ < ev.size() && ev[next_].frame <= position_) sequencing::send(synth, *song_, ev[next_++]);
        if (position_ >= song_->lengthFrames) {
          playing_ = false;
          sequencing::releaseAll(synth);
        } else {
          const std::int64_t until = next_ < ev.size() ? ev[next_].frame : song_->lengthFrames;
          chunk = int(std::min<std::int64_t>(chunk, until - position_));
        }
      }
      fluid_synth_write_float(synth, chunk, scratch, 2 * done, 2, scratch, 2 * done + 1, 2);
      if (playing_) position_ += chunk;
      done += chunk;
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] += scratch[i];
  }

 private:
  void advanceSilently(int frames) {
    if (!song_) return;
    position_ = std::min(position_ + frames, song_->lengthFrames);
    if (position_ >= song_->lengthFrames) playing_ = false;
  }

  const GameFolder& folder_;
  SDL_AudioDeviceID device_;
  const int rate_;
  std::thread worker_;
  std::mutex requestMutex_;
  std::condition_variable requestReady_;
  std::shared_ptr<const midi::Song> request_;  // request lock: the piece whose instruments to read
  bool quit_ = false;                          // request lock

  // Device lock.
  std::unique_ptr<Synthesizer> synth_;
  std::atomic<bool> fontFailed_{false};
  std::shared_ptr<const midi::Song> song_;
  bool waiting_ = false;       // the song's instruments are not read yet
  std::int64_t position_ = 0;  // frames
  std::size_t next_ = 0;       // first event not yet sent
  bool release_ = false;       // release every sounding note before going on
  bool restart_ = false;       // reset the channels and catch up to the position
  std::int64_t idleFrames_ = 0;  // frames rendered since the synthesizer last had voices
  std::atomic<bool> playing_{false};
};

// ---------------------------------------------------------------------------------------
// Effects: one at a time; a new one cuts off the old.

using Clip = std::shared_ptr<const std::vector<float>>;  // interleaved stereo, device rate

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
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return nullptr;
  if (size > kLargestEffect) {
    why = "it is larger than " + std::to_string(kLargestEffect >> 20) + " MB";
    return nullptr;
  }
  std::string bytes(std::size_t(size), '\0');
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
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
    want.samples = kBufferFrames;
    want.callback = [](void* self, Uint8* stream, int len) {
      static_cast<SdlMedia*>(self)->mix(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
    };
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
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
    Clip clip;
    if (!gameName.empty()) {
      const std::string name(gameName);
      auto cached = clips_.find(name);
      if (cached != clips_.end()) {
        clip = cached->second;
      } else {
        const std::filesystem::path file = folder_.map(name);
        std::string why;
        if ((clip = loadWav(file, rate_, why))) {
          clips_.emplace(name, clip);
        } else {
          clip = defaultSound_;
          // A missing file is looked for again next time; a refused one is not, and is
          // named once.
          if (!why.empty()) {
            say(file.string() + ": " + why + "; the default sound plays instead");
            clips_.emplace(name, clip);
          }
        }
      }
    }
    // The effect that is cut off fades out over a few milliseconds instead of clicking.
    Clip fading;
    SDL_LockAudioDevice(device_);
    fading.swap(fading_);
    if (effect_) {
      fading_ = std::move(effect_);
      fadingPos_ = effectPos_;
      fadingLeft_ = kCutFadeFrames;
    }
    effect_ = std::move(clip);
    effectPos_ = 0;
    SDL_UnlockAudioDevice(device_);
  }  // clips let go here, outside the lock

 private:
  void mix(float* out, int frames) {
    if (scratch_.size() < std::size_t(frames) * 2) scratch_.resize(std::size_t(frames) * 2);
    std::fill(out, out + 2 * frames, 0.0f);
    sequencer_->render(out, frames, scratch_.data());
    if (fading_) {
      const std::vector<float>& s = *fading_;
      const int n = int(std::min<std::size_t>(std::min(frames, fadingLeft_), (s.size() - fadingPos_) / 2));
      for (int i = 0; i < n; ++i) {
        const float gain = kEffectGain * float(fadingLeft_ - i) / kCutFadeFrames;
        out[2 * i] += gain * s[fadingPos_ + 2 * i];
        out[2 * i + 1] += gain * s[fadingPos_ + 2 * i + 1];
      }
      fadingPos_ += 2 * std::size_t(n);
      fadingLeft_ -= n;
      if (fadingLeft_ <= 0 || fadingPos_ >= s.size()) fading_.reset();
    }
    if (effect_) {
      const std::vector<float>& s = *effect_;
      const std::size_t n = std::min(std::size_t(frames) * 2, s.size() - effectPos_);
      for (std::size_t i = 0; i < n; ++i) out[i] += kEffectGain * s[effectPos_ + i];
      effectPos_ += n;
      if (effectPos_ >= s.size()) effect_.reset();
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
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
  Clip effect_;
  std::size_t effectPos_ = 0;  // in samples
  Clip fading_;                // the effect cut off, fading out
  std::size_t fadingPos_ = 0;
  int fadingLeft_ = 0;         // frames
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
