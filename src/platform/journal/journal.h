// The journal of a game: everything that entered it from outside, for replaying it exactly.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform {

// One input at the game-timer tick it arrived: after `tick` ticks of the game timer had
// fired and before the next one.
struct JournalEvent {
  enum Kind {
    KeyDown,
    KeyRepeat,
    KeyUp,
    PointerMove,
    PointerDown,
    PointerUp,
    Wheel,
    Paint,
    MusicEnd,
    Close,
    Speed,     // a setting changed from the player's menu: the speed of the effects, 0..2
    Font,      // the font, 0..2
    Language,  // the language, by its number in the game's list (0 the game's own)
    Progress,  // progress flags the player's files held over a loaded game's: bits, 0..3
  };
  std::int64_t tick = 0;
  Kind kind = KeyDown;
  int a = 0, b = 0;  // key code; pointer x and y; wheel notches
  bool operator==(const JournalEvent&) const = default;
};

// A journal in memory. The text form is described in docs/journal.md.
struct Journal {
  static constexpr int kVersion = 1;
  // The latest tick a journal may name: a week of play at the game timer's 50 ms.
  static constexpr std::int64_t kLatestTick = std::int64_t(7) * 24 * 60 * 60 * 20;
  // The most wheel notches one event may carry; a real wheel sends a few at a time.
  static constexpr int kMostWheelNotches = 1000;
  // The most languages a journal's language event may number.
  static constexpr int kMostLanguages = 16;
  // The largest journal read: a long game's journal is a few MB.
  static constexpr std::size_t kLargestText = std::size_t(64) << 20;
  // The most events one tick may hold: a mouse that reports 1,000 times a second gives 50.
  static constexpr int kMostEventsPerTick = 64;
  // The work a journal's inputs may ask of its reading and replay, in about microseconds of
  // this build on a desktop of 2020: a paint copies the whole picture; any other input is
  // mostly read, and now and then draws a highlight or a row again. A day's play with the
  // mouse asks a small part of it; a journal made to flood the replay is refused before
  // anything replays.
  static constexpr std::int64_t kPaintWork = 50, kPointerWork = 1, kKeyWork = 1, kOtherWork = 1;
  static constexpr std::int64_t kMostWork = 1'000'000;
  std::uint64_t seed = 0;
  bool silentMedia = false;  // the game ran without music (every music command failed)
  // The language the game started in; a journal without a language line is the game's own.
  std::string language = std::string(kNativeLanguage);
  // Files the game read at start-up, by game name: their bytes, or nothing when absent.
  std::vector<std::pair<std::string, std::optional<std::string>>> files;
  std::vector<JournalEvent> events;
  // The tick at which the recording stopped; nothing when it was cut short (the game died).
  std::optional<std::int64_t> endTick;

  // The last tick the journal speaks of.
  std::int64_t lastTick() const;
};

// What parseJournal throws; the message names the line ("line 7: ...").
struct JournalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the text form; refuses a wrong version, a line it does not know, a bad number, a
// header line after the first event, an event out of order, a tick past kLatestTick, a wheel
// past kMostWheelNotches, and a file line whose name is not one of `fileNames` (or names a
// file twice), naming the line. A journal is input from anyone: nothing it says may reach
// further than this.
Journal parseJournal(std::string_view text, std::span<const char* const> fileNames);

// The text form, line by line, as the recorder writes it.
std::string journalHeader(const Journal& j);     // version, seed, media, files
std::string journalLine(const JournalEvent& e);  // one input
std::string journalEndLine(std::int64_t tick);   // where the recording stopped
std::string formatJournal(const Journal& j);     // the whole journal

// Media between the game and the real device, for recording and replaying. Recording, it
// passes everything on and calls `ended` when a status answer says the piece stopped.
// Replaying, the piece stops only when endPiece() says so: status answers "stopped" once
// after it and "playing" otherwise (when the device itself answers at all).
class JournalMedia : public Media {
 public:
  JournalMedia(std::unique_ptr<Media> device, std::function<void()> ended)
      : device_(std::move(device)), ended_(std::move(ended)) {}
  explicit JournalMedia(std::unique_ptr<Media> device) : device_(std::move(device)), replaying_(true) {}

  int mciSendString(std::string_view command, std::string* reply) override;
  bool mciExecute(std::string_view command) override { return device_->mciExecute(command); }
  void sndPlaySound(std::string_view gameName) override { device_->sndPlaySound(gameName); }
  // Named ahead, not recorded: the device may get ready for the piece.
  void prepareMusic(std::string_view gameName) override { device_->prepareMusic(gameName); }
  void musicCopiedFrom(std::string_view copy, std::string_view piece) override {
    device_->musicCopiedFrom(copy, piece);
  }
  // The player's menu's controls go to the device as they are; nothing of them is recorded.
  void pause(bool on) override { device_->pause(on); }
  void setVolumes(int musicPercent, int effectsPercent) override { device_->setVolumes(musicPercent, effectsPercent); }
  void playCue(std::string_view gameName) override { device_->playCue(gameName); }

  // The recorded end of the piece: the next status answers "stopped".
  void endPiece() { endDue_ = true; }
  // The media underneath.
  Media& device() { return *device_; }

 private:
  std::unique_ptr<Media> device_;
  std::function<void()> ended_;
  bool replaying_ = false;
  bool endDue_ = false;
};

// The inputs a host sends (keys, pointer, wheel, paint), each as the journal event that
// records it, at input(); load, unload and the timers stay with the class that derives.
class JournalInputs : public Handlers {
 public:
  void keyDown(int k) final { input({0, JournalEvent::KeyDown, k}); }
  void keyRepeat(int k) final { input({0, JournalEvent::KeyRepeat, k}); }
  void keyUp(int k) final { input({0, JournalEvent::KeyUp, k}); }
  void pointerMove(int x, int y) final { input({0, JournalEvent::PointerMove, x, y}); }
  void pointerDown(int x, int y) final { input({0, JournalEvent::PointerDown, x, y}); }
  void pointerUp(int x, int y) final { input({0, JournalEvent::PointerUp, x, y}); }
  void wheel(int notches) final { input({0, JournalEvent::Wheel, notches}); }
  void paint() final { input({0, JournalEvent::Paint}); }
  void changeSetting(Setting which, int value) final {
    input({0,
           which == Setting::speed      ? JournalEvent::Speed
           : which == Setting::font     ? JournalEvent::Font
           : which == Setting::progress ? JournalEvent::Progress
                                        : JournalEvent::Language,
           value});
  }

 protected:
  // One input from the host; its tick is not set.
  virtual void input(const JournalEvent& e) = 0;
};

// Gives the game the handler call an input event stands for (nothing for the end of music
// and the close, which the player carries out itself).
void deliver(Handlers& game, const JournalEvent& e);

// Stands between a host and the game and writes every input the game receives to `out`,
// line by line as it happens (so a game that dies leaves its journal up to that point). The
// tick count is the number of game-timer ticks forwarded so far.
class JournalRecorder : public JournalInputs {
 public:
  // `fromTick`: the ticks already played, for a recording that goes on from a journal (a
  // saved game loaded).
  JournalRecorder(Handlers& game, std::function<void(const std::string&)> out, std::int64_t fromTick = 0)
      : game_(game), out_(std::move(out)), tick_(fromTick) {}

  void load() override { game_.load(); }
  void unload() override;
  void timer(TimerId id) override;
  bool musicWatchIdle() const override { return game_.musicWatchIdle(); }

  // The running piece of music was found at its end (see JournalMedia).
  void musicEnded() { note(JournalEvent::MusicEnd); }
  // Writes the end line; nothing is recorded after it.
  void finish();
  // Game-timer ticks forwarded so far.
  std::int64_t tick() const { return tick_; }

 private:
  void input(const JournalEvent& e) override;
  void note(JournalEvent::Kind kind, int a = 0, int b = 0);
  Handlers& game_;
  std::function<void(const std::string&)> out_;
  std::int64_t tick_ = 0;
  bool finished_ = false;
};

// Gives the journal's inputs to the game at their ticks: the events of tick 0 after start-up,
// those of tick n after the game timer's n-th tick. Inputs from the host itself are dropped
// while the journal lasts (the recorded ones stand in for them) and passed on after it.
// A recorded end of music makes the media answer "stopped" (see JournalMedia) and runs the
// music watch once.
class JournalPlayer : public JournalInputs {
 public:
  // `media` is the replaying media the game speaks to; `host` is told to quit when the
  // journal closes the window.
  JournalPlayer(Handlers& game, const Journal& journal, Platform& host, JournalMedia& media)
      : game_(game), journal_(journal), host_(host), media_(media) {}

  void load() override;
  void unload() override;
  void timer(TimerId id) override;
  bool musicWatchIdle() const override { return game_.musicWatchIdle(); }

  // Runs after each game tick, before the inputs that arrived after it.
  std::function<void()> onTick;

  // Game-timer ticks run so far.
  std::int64_t tick() const { return tick_; }
  // True once every event was given and the last tick reached.
  bool over() const { return next_ >= journal_.events.size() && tick_ >= journal_.lastTick(); }
  // True when the journal closed the window.
  bool closed() const { return closed_; }

 private:
  void input(const JournalEvent& e) override;
  void deliverDue();
  Handlers& game_;
  const Journal& journal_;
  Platform& host_;
  JournalMedia& media_;
  std::size_t next_ = 0;
  std::int64_t tick_ = 0;
  bool closed_ = false;
};

}  // namespace platform
