// The sequencer: one standard MIDI file at a time, played on the General MIDI synthesizer from
// the audio device's callback.
#pragma once
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "platform/audio/mci.h"
#include "platform/audio/midi_file.h"
#include "platform/audio/synth.h"
#include "platform/files/files.h"

namespace platform {

// Plays one song on the synthesizer from the audio callback. Everything marked "device lock"
// is touched by the game's thread only while it holds the device lock, and by the callback,
// which runs under it. The device lock is SDL's lock of `device`, or `mixLock` for a device
// that is closed and opened again (its callback then takes `mixLock` itself).
class Sequencer : public MidiPlayer {
 public:
  Sequencer(const GameFolder& folder, SDL_AudioDeviceID device, int rate)
      : folder_(folder), device_(device), rate_(rate) {}
  Sequencer(const GameFolder& folder, std::recursive_mutex& mixLock, int rate)
      : folder_(folder), mixLock_(&mixLock), rate_(rate) {}
  // The device must be closed first (after finishLoading): nothing may render any more.
  ~Sequencer() override { finishLoading(); }

  // Loads the synthesizer on a thread of its own (half a second and more that the game's
  // thread must not wait), which then stays to read the instruments of each piece opened.
  void startLoading();

  // Stops the loader thread, waiting for what it is reading.
  void finishLoading();

  // A piece that cannot be opened (anything but a missing file), or that opens damaged (cut
  // short), is named once on standard error with the reason; the game goes on without it, or
  // with as much of it as there is.
  int open(std::string_view gameName) override;
  // The next open of `copy` (a game file name) opens a copy of `piece`: what open() says of
  // it names `piece`. Only the next open, whichever file it opens, is concerned.
  void copiedFrom(std::string_view copy, std::string_view piece);
  // The piece the game will likely open next (a game file name). The loader thread reads its
  // instruments ahead, one at a time, each where the playing piece has no event due for a
  // while (the synthesizer cannot take events while it reads), and holds them until the next
  // piece is opened: that piece, if it is this one, then starts without waiting for them. A
  // file that cannot be read or played is passed over here (open() says why when it comes).
  // Changes nothing that plays. Naming the same piece again before a piece opens does nothing.
  void prepare(std::string_view gameName);
  // True once the loader is done with the piece named last by prepare() (read, or passed over
  // for a piece opened first): for tests.
  bool preparedAll() const { return aheadDone_ == aheadAsked_; }
  int play() override;
  void stop() override;
  bool playing() const override { return playing_; }
  void rewind() override;
  void close() override;

  // Holds the piece where it is (on) or lets it go on from there (off), for the player's menu.
  // While held, the piece does not advance and never ends: it keeps its position and its
  // events, playing() stays as it was (true for a piece that plays, even one at its very
  // end, which ends once let go), and the notes that sound are released and die away as at a
  // stop. Let go, it goes on from its position with its channels as they were there (as
  // play() after stop()). Holding twice or letting go of what is not held changes nothing;
  // open, play, stop, seek and close work as ever meanwhile, and a piece played while held
  // starts when let go.
  void pause(bool on);
  bool paused() const;

  // Adds `frames` frames of music to the interleaved stereo buffer. Audio callback only.
  void render(float* out, int frames, float* scratch);

  // How far the piece has played, in frames: 0 until its first note has been rendered.
  std::int64_t position() const;

  // True while the music is silent and stays so until the game's thread asks for more: no
  // piece advances (none plays, or it is held), and every voice has died away. Device lock.
  bool quiet() const;

 private:
  // How long after its last voice the synthesizer is taken to be silent, reverb included.
  static constexpr std::int64_t silentAfterFrames(int rate) { return 4 * std::int64_t(rate); }

  void advanceSilently(int frames);
  void readAhead(Synthesizer& synth, const midi::Song& next);
  bool eventDueWithin(std::int64_t frames) const;
  // The frame of the song's next event, or of its end when that comes first. Device lock.
  std::int64_t nextEventAt() const;
  void lockMix() const;
  void unlockMix() const;

  const GameFolder& folder_;
  SDL_AudioDeviceID device_ = 0;
  std::recursive_mutex* mixLock_ = nullptr;
  const int rate_;
  std::set<std::string> refused_;  // pieces already named as unplayable or damaged
  std::string copy_, piece_;       // the copy the next open opens, and the piece it was made of
  std::string prepared_;           // the piece named ahead since the last open
  std::thread worker_;
  std::mutex requestMutex_;
  std::condition_variable requestReady_;
  std::shared_ptr<const midi::Song> request_;  // request lock: the piece whose instruments to read
  std::shared_ptr<const midi::Song> ahead_;    // request lock: the piece to read ahead
  bool quit_ = false;                          // request lock
  std::atomic<bool> requested_{false};         // a piece waits, or the loader is to end
  std::atomic<unsigned> aheadAsked_{0};        // prepare() calls so far
  std::atomic<unsigned> aheadDone_{0};         // of those, the ones the loader is done with

  // Device lock.
  std::unique_ptr<Synthesizer> synth_;
  std::atomic<bool> fontFailed_{false};
  std::shared_ptr<const midi::Song> song_;
  bool waiting_ = false;       // the song's instruments are not read yet
  std::int64_t position_ = 0;  // frames
  std::size_t next_ = 0;       // first event not yet sent
  bool release_ = false;       // release every sounding note before going on
  bool restart_ = false;       // reset the channels and catch up to the position
  bool paused_ = false;        // held for the player's menu: the piece does not advance
  bool readingAhead_ = false;  // the loader reads under the synthesizer's lock: send nothing
  // Frames rendered since the synthesizer last had voices; it starts out silent.
  std::int64_t idleFrames_ = silentAfterFrames(rate_) + 1;
  std::atomic<bool> playing_{false};
};

}  // namespace platform
