// What the game asks of its host: the window, timers, files, fonts, media and the rest.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/audio/media.h"
#include "platform/files/files.h"
#include "platform/host/timers.h"
#include "platform/host/window.h"
#include "platform/language/locale.h"
#include "platform/message.h"
#include "platform/pictures/fonts.h"
#include "platform/random.h"

namespace platform {

// Calls from the host into the game. The host calls them one at a time, on one thread.
class Handlers {
 public:
  virtual ~Handlers() = default;
  virtual void load() = 0;                  // once, before the window is first shown
  virtual void keyDown(int keyCode) = 0;    // a press begins (the original platform's virtual-key codes)
  virtual void keyRepeat(int keyCode) = 0;  // the auto-repeat of a key held down
  virtual void keyUp(int keyCode) = 0;
  // The mouse, in the picture's own 731 x 544 pixels (the host maps its window onto them):
  // moves, the left button down and up, the wheel (notches, positive away from the player).
  virtual void pointerMove(int x, int y) = 0;
  virtual void pointerDown(int x, int y) = 0;
  virtual void pointerUp(int x, int y) = 0;
  virtual void wheel(int notches) = 0;
  virtual void paint() = 0;   // the window's layer must be drawn again
  virtual void unload() = 0;  // the window is closing
  virtual void timer(TimerId id) = 0;
  // True while the music watch has nothing to watch (no piece plays): its ticks would do
  // nothing, so a host may sleep through them. They stay on their grid meanwhile.
  virtual bool musicWatchIdle() const { return false; }
  // The player asks for the player's menu (Esc, the right mouse button, a pad's Back). The
  // host keeps these for the menu around the game: the game itself never hears them.
  virtual void menu() {}
  // Inputs beside the game's keys that the player's layer keeps for its comforts: either Ctrl
  // key held, the middle mouse button, a pad's X and Y, its two shoulder buttons, its two
  // triggers (pulled past half way) and its two sticks pressed in. Each is told going down and
  // coming up; the game itself never hears them.
  enum class Extra {
    ctrl,
    middleButton,
    padX,
    padY,
    padLeftShoulder,
    padRightShoulder,
    padLeftTrigger,
    padRightTrigger,
    padLeftStick,
    padRightStick,
  };
  virtual void extra(Extra which, bool down) { (void)which, (void)down; }
  // Work in hand beyond the timers (a saved game replaying): while busy() says so the host
  // calls work() between its events and timers without sleeping. work() returns once
  // `more()` says no, which a window says after a few milliseconds so that it keeps
  // answering; what is left waits for the next call.
  virtual bool busy() const { return false; }
  virtual void work(const std::function<bool()>& more) { (void)more; }
  // The player changed one of the setup screen's answers from the player's menu: the speed
  // of the effects or the font, each 0..2 as the setup screen numbers them; or the language,
  // by its number in the game's list of languages. Or the player's progress, as bits
  // (kProgressChallengeSeen, kProgressGameCleared): the flags it names are raised, never lowered.
  enum class Setting { speed, font, language, progress };
  static constexpr int kProgressChallengeSeen = 1, kProgressGameCleared = 2;
  virtual void changeSetting(Setting which, int value) { (void)which, (void)value; }
};

// Virtual-key codes the game reads.
enum VirtualKey : int {
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_PRIOR = 33,  // Page Up
  VK_NEXT = 34,   // Page Down
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_SNAPSHOT = 44,  // Print Screen
  VK_F5 = 116,
  VK_F9 = 120,
  VK_F12 = 123,
};

// The window as the player's menu sets it: fullscreen or not, and the picture's whole
// multiple in a window (0 when the window is at no whole multiple, or is maximised).
struct WindowMode {
  bool fullscreen = false;
  int scale = 1;
  int largestScale = 1;  // the largest whole multiple that fits the desktop
  bool operator==(const WindowMode&) const = default;
};

// The host: one per running game. The SDL host serves players, the headless host tests.
class Platform {
 public:
  virtual ~Platform() = default;

  Window window;
  Timers timers;
  GameFolder folder;
  Random random;
  SystemFonts fonts;
  // The player's language ("ja", the game's own, or one of the game's translations), as the
  // command line, the player's settings or the desktop's locale chose it before load().
  std::string language = std::string(kNativeLanguage);

  // The host's music and sound effects.
  virtual Media& media() = 0;
  // True when another copy of the game already runs.
  virtual bool anotherCopyRunning() = 0;
  // Ends the program once the current handler has returned, showing nothing.
  virtual void quit(int status) = 0;
  // Shows an error box naming the failure in Japanese (and says the same in English on
  // standard error), then ends the program with a non-zero status. Never returns.
  [[noreturn]] virtual void fatal(const Message& message) = 0;

  // The window's fullscreen and size, for the player's menu. A host without a window keeps
  // what it was told and changes nothing.
  virtual WindowMode windowMode() const { return windowMode_; }
  virtual void setFullscreen(bool on) { windowMode_.fullscreen = on; }
  // Sets the window to `scale` times the picture (1 .. largestScale); leaves fullscreen.
  virtual void setWindowScale(int scale) {
    windowMode_.fullscreen = false;
    windowMode_.scale = scale;
  }

 protected:
  WindowMode windowMode_;
};

// What the headless host's fatal() throws: the message in English.
struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace platform
