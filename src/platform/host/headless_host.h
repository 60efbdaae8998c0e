// The headless host: the game on a virtual clock, for tests.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace platform {

// Runs a game without a screen or a sound device. Time moves only when the test advances
// it; keys are what the test presses; the media is whatever the test gives (silent by
// default); fatal() throws FatalError; the window can be captured as a picture. Nothing is
// process-wide, so several hosts may live side by side.
class HeadlessHost : public Platform {
 public:
  explicit HeadlessHost(std::filesystem::path gameFolder, std::unique_ptr<Media> media = nullptr);

  // Wires the game in and calls its load handler (start-up), as the window's creation would.
  void start(Handlers& game);

  // Moves the clock on by `ms`, firing every timer that falls due on the way, in deadline
  // order (the game timer before the music watch when both fall on the same millisecond).
  void advance(int ms);
  // Runs until the game timer has fired `n` more times (the music watch fires in between).
  void ticks(int n = 1);
  // After each game tick the game's work in hand (see Handlers::busy) is done: all of it when
  // this is 0, else one call to work() in which more() answers yes this many times.
  int workSlice = 0;
  // Key presses as the desktop delivers them: a press beginning, the auto-repeat of a held
  // key, and the release.
  void press(int keyCode);
  void repeat(int keyCode);
  void release(int keyCode);
  // The mouse in picture pixels: a move, the left button down and up, a click (move, down and
  // up at one point), the wheel.
  void pointTo(int x, int y);
  void mouseDown(int x, int y);
  void mouseUp(int x, int y);
  void click(int x, int y);
  void wheel(int notches);
  // The player asks for the player's menu (Esc, the right button, a pad's Back).
  void openMenu();
  // An input the player's layer keeps (Ctrl, the middle button, a pad's X, Y and shoulders),
  // going down or coming up.
  void extra(Handlers::Extra which, bool down);
  // A repaint request, as when the window is uncovered.
  void expose();
  // Closes the window: the game's close handler runs, then the host stops.
  void close();

  // The window as the player sees it, and saving it for a look.
  Surface capture() const { return window.capture(); }
  bool savePng(const std::filesystem::path& file) const;

  Media& media() override { return *media_; }
  bool anotherCopyRunning() override { return otherCopyRunning; }
  void quit(int status) override { quitStatus = status; }
  [[noreturn]] void fatal(const Message& message) override;

  bool otherCopyRunning = false;  // what anotherCopyRunning() answers
  std::optional<int> quitStatus;  // set when the game asked to end
  std::string lastFatal;          // the message of the last fatal() call, in English
  std::string lastFatalJapanese;  // and as its error box shows it

 private:
  // Runs a timer's handler when its deadline is due and the window is still open.
  void fire(TimerId id);
  // The game's work in hand, as workSlice says.
  void work();
  std::unique_ptr<Media> media_;
  Handlers* game_ = nullptr;
  bool closed_ = false;
};

}  // namespace platform
