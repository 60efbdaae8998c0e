// The sequencer: one standard MIDI file at a time, played on the General MIDI synthesizer from
// the audio device's callback.
#include "platform/audio/sequencer.h"

#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace platform {

namespace {

void say(const std::string& line) { std::fprintf(stderr, "sound: %s\n", line.c_str()); }

}  // namespace

void Sequencer::startLoading() {
  worker_ = std::thread([this] {
    std::string why;
    std::unique_ptr<Synthesizer> synth = Synthesizer::load(rate_, &why);
    if (!synth) {
      say(why + "; the music stays silent");
      lockMix();
      fontFailed_ = true;
      unlockMix();
      return;
    }
    Synthesizer* loaded = synth.get();
    // From here on this thread only reads the instruments of a piece that waits for them, a
    // few milliseconds of work each that should not queue behind whatever else the machine
    // runs. SDL asks for the priority the way it does for its own audio thread (directly, or
    // through the desktop's realtime service); where neither allows it, nothing changes.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
    lockMix();
    synth_ = std::move(synth);
    unlockMix();
    std::unique_lock lock(requestMutex_);
    bool trimDue = false;
    while (!quit_) {
      if (std::shared_ptr<const midi::Song> song = std::exchange(request_, nullptr)) {
        requested_ = false;
        lock.unlock();
        loaded->preload(*song);
        lockMix();
        if (song == song_) waiting_ = false;
        unlockMix();
        lock.lock();
        trimDue = true;
        continue;
      }
      if (std::shared_ptr<const midi::Song> next = std::exchange(ahead_, nullptr)) {
        const unsigned asked = aheadAsked_;
        lock.unlock();
        readAhead(*loaded, *next);
        lock.lock();
        aheadDone_ = asked;
        continue;
      }
      // Once the piece has started, the instruments only the pieces before it held are
      // gone: their memory goes back to the system instead of waiting in the heap.
      if (trimDue && !requestReady_.wait_for(lock, std::chrono::milliseconds(250),
                                             [this] { return quit_ || request_ || ahead_; })) {
        malloc_trim(0);
        trimDue = false;
      } else if (!trimDue) {
        requestReady_.wait(lock);
      }
    }
  });
}

void Sequencer::finishLoading() {
  {
    std::lock_guard lock(requestMutex_);
    quit_ = true;
    requested_ = true;
  }
  requestReady_.notify_one();
  if (worker_.joinable()) worker_.join();
}

void Sequencer::copiedFrom(std::string_view copy, std::string_view piece) {
  copy_ = copy;
  piece_ = piece;
}

int Sequencer::open(std::string_view gameName) {
  prepared_.clear();
  // What is said of the file names the piece it is a copy of, if the game said so.
  const std::string named(gameName == copy_ ? std::string_view(piece_) : gameName);
  copy_.clear();
  piece_.clear();
  if (fontFailed_) return mci::kCannotLoadDriver;
  const FileBytes read = folder_.read(gameName, midi::kLargestFile);
  if (!read.bytes && read.error == ENOENT) return mci::kFileNotFound;
  std::optional<midi::Song> song;
  std::string problem;
  if (read.bytes) song = midi::parseSong(*read.bytes, rate_, &problem);
  // Each piece is told once: the game may start it again and again.
  if (!song) {
    if (refused_.insert(named).second)
      say(folder_.map(named).string() + ": " +
          (read.bytes ? "not a standard MIDI file this game can play: " + problem : read.why().english) +
          "; the piece is not played");
    return read.bytes || read.tooLarge || read.notRegular ? mci::kInvalidFile : mci::kHardware;
  }
  if (!problem.empty() && refused_.insert(named).second)
    say(folder_.map(named).string() + ": " + problem + "; the piece plays as far as it goes");
  std::shared_ptr<const midi::Song> fresh = std::make_shared<midi::Song>(std::move(*song));
  {
    std::lock_guard lock(requestMutex_);
    request_ = fresh;
    requested_ = true;
  }
  lockMix();
  song_.swap(fresh);
  waiting_ = true;  // for its instruments, read on the loader thread
  position_ = 0;
  next_ = 0;
  release_ = playing_.exchange(false) || release_;
  unlockMix();
  requestReady_.notify_one();
  return mci::kOk;  // the old song goes here, outside the lock
}

void Sequencer::prepare(std::string_view gameName) {
  // The game may name the same piece on every tick it waits; once is enough until a piece opens.
  if (fontFailed_ || gameName == prepared_) return;
  prepared_ = gameName;
  const FileBytes read = folder_.read(gameName, midi::kLargestFile);
  if (!read.bytes) return;
  std::optional<midi::Song> song = midi::parseSong(*read.bytes, rate_);
  if (!song) return;
  {
    std::lock_guard lock(requestMutex_);
    ahead_ = std::make_shared<const midi::Song>(std::move(*song));
    ++aheadAsked_;
  }
  requestReady_.notify_one();
}

void Sequencer::readAhead(Synthesizer& synth, const midi::Song& next) {
  // An instrument's read takes up to a few tens of milliseconds on a busy machine; the
  // playing piece must have nothing to send for longer than that, or it waits at its next
  // event until the read is done.
  const std::int64_t gap = std::int64_t(rate_) / 10;
  // A piece with no such gap in this long is not waited for: its successor reads as usual.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (const std::pair<int, int>& instrument : synth.toReadAhead(next)) {
    for (;;) {
      if (requested_ || std::chrono::steady_clock::now() > giveUp) return;
      lockMix();
      readingAhead_ = !eventDueWithin(gap);
      const bool reading = readingAhead_;
      unlockMix();
      if (reading) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    synth.readAhead(instrument);
    lockMix();
    readingAhead_ = false;
    unlockMix();
  }
}

bool Sequencer::eventDueWithin(std::int64_t frames) const {
  if (release_ || (restart_ && !paused_)) return true;
  if (!playing_ || paused_ || !song_ || waiting_) return false;
  return nextEventAt() - position_ < frames;
}

std::int64_t Sequencer::nextEventAt() const {
  const std::vector<midi::Event>& ev = song_->events;
  return next_ < ev.size() ? std::min(ev[next_].frame, song_->lengthFrames) : song_->lengthFrames;
}

int Sequencer::play() {
  lockMix();
  if (song_) {
    if (!playing_) restart_ = true;
    playing_ = true;
  }
  unlockMix();
  return mci::kOk;
}

void Sequencer::stop() {
  lockMix();
  if (playing_.exchange(false)) release_ = true;
  unlockMix();
}

void Sequencer::rewind() {
  lockMix();
  if (playing_.exchange(false)) release_ = true;
  position_ = 0;
  unlockMix();
}

void Sequencer::close() {
  std::shared_ptr<const midi::Song> old;
  lockMix();
  old.swap(song_);
  if (playing_.exchange(false)) release_ = true;
  position_ = 0;
  unlockMix();
}

void Sequencer::pause(bool on) {
  lockMix();
  if (on != paused_) {
    paused_ = on;
    // Held, the notes are let go as at a stop; let go, the channels are set as they were at
    // the position (the release took the sustain pedal up) before the piece goes on.
    if (playing_ && on) release_ = true;
    if (playing_ && !on) restart_ = true;
  }
  unlockMix();
}

bool Sequencer::paused() const {
  lockMix();
  const bool held = paused_;
  unlockMix();
  return held;
}

void Sequencer::lockMix() const {
  if (mixLock_)
    mixLock_->lock();
  else
    SDL_LockAudioDevice(device_);
}

void Sequencer::unlockMix() const {
  if (mixLock_)
    mixLock_->unlock();
  else
    SDL_UnlockAudioDevice(device_);
}

void Sequencer::render(float* out, int frames, float* scratch) {
  if (!synth_) {
    // Still loading: a piece waits at its position. Without a soundfont, time runs on in
    // silence so that whoever waits for the end still sees it (but not while held).
    if (fontFailed_ && playing_ && !paused_) advanceSilently(frames);
    return;
  }
  const FluidSynth& fl = synth_->fluid();
  fluid_synth_t* synth = synth_->get();
  if (readingAhead_) {
    // The loader reads the next piece's instruments under the synthesizer's lock, which every
    // event would wait for: the notes sounding go on, and the piece advances up to its next
    // event (it was due later than the read should take) and waits there if it comes.
    if (playing_ && !paused_ && song_ && !waiting_ && !release_ && !restart_)
      position_ += std::clamp<std::int64_t>(nextEventAt() - position_, 0, frames);
    fl.synth_write_float(synth, frames, scratch, 0, 2, scratch, 1, 2);
    for (int i = 0; i < 2 * frames; ++i) out[i] += scratch[i];
    return;
  }
  if (waiting_ && song_) {
    // The piece's instruments are still being read: it waits at its position, and the
    // notes already sounding go on as they were (unless held: then they are let go).
    if (paused_ && release_) {
      sequencing::releaseAll(fl, synth);
      release_ = false;
    }
    fl.synth_write_float(synth, frames, scratch, 0, 2, scratch, 1, 2);
    for (int i = 0; i < 2 * frames; ++i) out[i] += scratch[i];
    return;
  }
  // While held, the piece stands still and a restart waits until it goes on.
  const bool advancing = playing_ && !paused_;
  const bool restartDue = restart_ && !paused_;
  // Long after the last voice has died (reverb tail included) the synthesizer only makes
  // silence: skip it and spare the processor while no music plays.
  if (!advancing && !release_ && !restartDue && fl.synth_get_active_voice_count(synth) == 0) {
    idleFrames_ += frames;
    if (idleFrames_ > silentAfterFrames(rate_)) return;
  } else {
    idleFrames_ = 0;
  }
  if (release_) {
    sequencing::releaseAll(fl, synth);
    release_ = false;
  }
  if (restartDue && song_) {
    next_ = sequencing::startAt(fl, synth, *song_, position_);
    restart_ = false;
  }
  int done = 0;
  while (done < frames) {
    int chunk = frames - done;
    if (playing_ && !paused_ && song_) {
      const std::vector<midi::Event>& ev = song_->events;
      while (next_ < ev.size() && ev[next_].frame <= position_) sequencing::send(fl, synth, *song_, ev[next_++]);
      if (position_ >= song_->lengthFrames) {
        playing_ = false;
        sequencing::releaseAll(fl, synth);
      } else {
        const std::int64_t until = next_ < ev.size() ? ev[next_].frame : song_->lengthFrames;
        chunk = int(std::min<std::int64_t>(chunk, until - position_));
      }
    }
    fl.synth_write_float(synth, chunk, scratch, 2 * done, 2, scratch, 2 * done + 1, 2);
    if (playing_ && !paused_) position_ += chunk;
    done += chunk;
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] += scratch[i];
}

bool Sequencer::quiet() const {
  // Nothing advances, nothing is due to happen at the next buffer, and the last voice has
  // died long enough ago for the reverb to be silent too (the same span after which render()
  // stops running the synthesizer).
  if ((playing_ && !paused_) || release_ || (restart_ && !paused_)) return false;
  return !synth_ || idleFrames_ > silentAfterFrames(rate_);
}

std::int64_t Sequencer::position() const {
  lockMix();
  const std::int64_t at = position_;
  unlockMix();
  return at;
}

void Sequencer::advanceSilently(int frames) {
  if (!song_) return;
  position_ = std::min(position_ + frames, song_->lengthFrames);
  if (position_ >= song_->lengthFrames) playing_ = false;
}

}  // namespace platform
