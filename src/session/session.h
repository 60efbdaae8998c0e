// One game played in the window, recorded as it goes: a save is the journal of everything it
// received, and a load replays a saved journal at full speed in the game's place.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/journal/journal.h"
#include "view/game_view.h"

class Game;
struct GameState;

namespace session {

// The media the session's game speaks to: the device, through a journal's recording media
// (which notices the end of a piece), or, while a save loads, whatever the replay answers.
// The menu's controls (pause, volumes, cues) always go to the device.
class SessionMedia : public platform::Media {
 public:
  explicit SessionMedia(std::unique_ptr<platform::Media> device);

  int mciSendString(std::string_view command, std::string* reply) override {
    return current().mciSendString(command, reply);
  }
  bool mciExecute(std::string_view command) override { return current().mciExecute(command); }
  void sndPlaySound(std::string_view gameName) override { current().sndPlaySound(gameName); }
  void prepareMusic(std::string_view gameName) override { current().prepareMusic(gameName); }
  void musicCopiedFrom(std::string_view copy, std::string_view piece) override {
    current().musicCopiedFrom(copy, piece);
  }
  void pause(bool on) override { live_->pause(on); }
  void setVolumes(int music, int effects) override { live_->setVolumes(music, effects); }
  void playCue(std::string_view gameName) override { live_->playCue(gameName); }

  // Called when the device's piece is found at its end.
  std::function<void()> ended;
  // The device, for the session's own commands.
  platform::Media& device() { return *live_; }
  // True when the device has no sound at all.
  bool silent() const { return silent_; }
  // While set, the game speaks to `replay` instead of the device.
  void divert(platform::Media* replay) { diverted_ = replay; }

 private:
  platform::Media& current() { return diverted_ ? *diverted_ : *live_; }
  std::unique_ptr<platform::JournalMedia> live_;
  platform::Media* diverted_ = nullptr;
  bool silent_ = false;
};

// What a state is checked by when a save loads: the game's picture, its mode, screen, event,
// step and transition, and the ticks played.
std::uint64_t stateFingerprint(const GameState& g, std::int64_t tick);

// The game behind the player's menu. It stands between the menu and the game as the host's
// handlers, and keeps the journal of the game in memory (and, when asked, writes it out).
class Session : public platform::Handlers {
 public:
  // `seed` seeds the game's random numbers (fixed, so that the journal can replay them). The
  // host's media must be a SessionMedia: given here, or handed to attach() as the host makes
  // it (the window makes its media once its first picture is up).
  Session(platform::Platform& host, std::uint64_t seed);
  Session(platform::Platform& host, SessionMedia& media, std::uint64_t seed);
  void attach(SessionMedia& media);
  ~Session() override;

  // Called for every game the session makes, before its start-up: the first and each one a
  // load makes (the menu puts its hooks in).
  std::function<void(Game&)> prepareGame;
  // Also writes the journal out as it goes: each line as it comes (`restart` false), and the
  // whole journal so far after a load (`restart` true, the earlier text to be replaced).
  std::function<void(const std::string& text, bool restart)> out;

  void load() override;
  void keyDown(int k) override { recorder_->keyDown(k); }
  void keyRepeat(int k) override { recorder_->keyRepeat(k); }
  void keyUp(int k) override { recorder_->keyUp(k); }
  void pointerMove(int x, int y) override { recorder_->pointerMove(x, y); }
  void pointerDown(int x, int y) override { recorder_->pointerDown(x, y); }
  void pointerUp(int x, int y) override { recorder_->pointerUp(x, y); }
  void wheel(int notches) override { recorder_->wheel(notches); }
  void paint() override { recorder_->paint(); }
  void unload() override { recorder_->unload(); }
  void timer(platform::TimerId id) override;
  bool musicWatchIdle() const override { return recorder_->musicWatchIdle(); }
  void changeSetting(Setting which, int value) override { recorder_->changeSetting(which, value); }

  Game& game() { return *game_; }
  const Game& game() const { return *game_; }
  // The game as the layers around it see it.
  view::GameView view() const { return view::GameView(*game_); }
  // Game-timer ticks played, counted from the journal's start.
  std::int64_t tick() const { return recorder_->tick(); }
  // The journal so far, ending at this tick: what a save keeps.
  std::string journalText();
  std::uint64_t fingerprint() const;
  // Writes the end line to `out`; nothing is recorded after it.
  void finish();
  // A comment line in the journal at this tick ("# 120 saved in slot 1"): what the player's
  // menu did, for a reader; a replay skips it.
  void note(const std::string& what);

  // Puts the game of a saved journal in place of this one: the journal is replayed at full
  // speed without a sound, its state checked against `fingerprint`, then the game goes on
  // from there with its music. Returns "" when loaded, else why it was refused (in English),
  // the game then as it was.
  std::string loadJournal(platform::Journal journal, std::uint64_t fingerprint);

  // The same in slices, for a window that must keep answering while a long journal replays.
  // startLoad() refuses at once (why) or begins the replay (""); continueLoad() replays for as
  // long as `more()` says so (asked before each run of a few dozen ticks) and returns true
  // once the load is over, loadResult() then ""
  // when the loaded game is in place, else why it was refused. Between the slices the running
  // game stands as it was, and cancelLoad() drops the replay without a trace. Without a
  // fingerprint the state is not checked: a fresh start's (see freshStart()).
  std::string startLoad(platform::Journal journal, std::optional<std::uint64_t> fingerprint);
  // The journal of a fresh start: the player's setting files as they are now, a seed of its
  // own, no input yet. Loaded, the game starts over from its notice and title.
  platform::Journal freshStart() const;
  // The journal so far cut at `tick`: what a save made right after that tick would have kept
  // (its inputs before the tick, an end at it). Going back to a moment is a load of it.
  platform::Journal journalAt(std::int64_t tick);

  // Asked for by the menu when a row comes up: after the first game tick (played or, while a
  // save loads, replayed) that ends with the row waiting for the player, `momentTaken` hears
  // the tick and the state's fingerprint, the moment a load of journalAt(tick) is checked
  // against.
  bool momentWanted = false;
  std::function<void(std::int64_t tick, std::uint64_t fingerprint)> momentTaken;
  bool continueLoad(const std::function<bool()>& more);
  bool loading() const { return load_ != nullptr; }
  // How far the replay is, 0..1.
  double loadFraction() const;
  void cancelLoad();
  const std::string& loadResult() const { return loadResult_; }

 private:
  struct Load;
  void enterReplay();
  void leaveReplay();
  std::string finishLoad();
  void record(const platform::Journal& header, std::int64_t fromTick);
  SessionMedia& media();
  platform::Platform& host_;
  SessionMedia* media_ = nullptr;
  platform::Journal header_;  // the journal's header: seed, media, the setting files at start-up
  std::unique_ptr<Game> game_;
  std::unique_ptr<platform::JournalRecorder> recorder_;
  std::string text_;  // the journal's events so far
  bool finished_ = false;
  std::unique_ptr<Load> load_;
  std::string loadResult_;
};

}  // namespace session
