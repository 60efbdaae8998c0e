// Keyboard, mouse and game controllers of the SDL host turned into the game's inputs.
#pragma once
#include <cstdint>
#include <map>
#include <optional>

#include "platform/host/scaling.h"
#include "platform/host/window.h"
#include "platform/platform.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name for the type

namespace platform {

// Hands SDL's input events to the game. Keys go by virtual-key code (a press and its
// auto-repeat apart). The mouse goes in picture pixels through the letterbox of the window,
// whatever its size (points on the bars are dropped); the right button asks for the player's
// menu. A pointer that merely rests over the window as it opens or as the pointer enters is
// no move: the first place SDL reports then is only noted, and the game hears of the pointer
// once it moves to another picture pixel (a click counts at once). Every game controller,
// plugged in before or during the game, acts as the cursor keys (d-pad, and the left stick
// past a dead zone), Return (A and Start) and Shift (B), and its Back button asks for the
// menu; two pads drive the one game like two people at one keyboard. A pad's button or stick
// held down repeats like a held key: the last one pressed, first after kRepeatDelayMs and
// then every kRepeatEveryMs, for as long as it is held.
class SdlInput {
 public:
  // `window` is where the picture is drawn; without one, mouse points are taken to be in
  // the view's own pixels.
  explicit SdlInput(SDL_Window* window = nullptr) : window_(window) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Starts SDL's game-controller service; the pads already plugged in arrive as
  // SDL_CONTROLLERDEVICEADDED events. False (the game goes on without pads) when it cannot.
  bool startControllers();

  // Gives the event to the game when it is an input; false when it is none. `view` is where
  // the picture is drawn, in the window's drawable pixels. The window's SDL_WINDOWEVENT_ENTER
  // is taken too: the pointer's place is unknown again.
  bool handle(const SDL_Event& e, Handlers& game, const ViewRect& view);

  // The pointer's place is unknown (the window has just opened): the next place SDL reports
  // is where it already was, noted but not given to the game as a move.
  void forgetPointer() {
    pointerKnown_ = false;
    lastPoint_.reset();
  }

  // The repeats of a held pad button or stick direction that are due at `now` (SDL's
  // milliseconds, as in the events' timestamps) go to the game.
  void repeatHeld(std::uint32_t now, Handlers& game);
  // Milliseconds from `now` until the next repeat is due (0 when overdue); nothing while no
  // pad holds anything.
  std::optional<std::uint32_t> untilRepeat(std::uint32_t now) const;

  // A stick axis counts as a direction beyond this distance from the centre (of 32767).
  static constexpr int kDeadZone = 12000;
  // A trigger (0 to 32767) counts as pulled past this, and as let go below the second.
  static constexpr int kTriggerPull = 16384, kTriggerLetGo = 8192;
  static constexpr int kRepeatDelayMs = 400;
  static constexpr int kRepeatEveryMs = 60;

 private:
  // The picture pixel under window point (x, y); nothing outside the picture.
  std::optional<PicturePoint> pictureAt(int x, int y);
  void stick(int pad, int axis, int value, std::uint32_t at, Handlers& game);
  void press(int pad, int source, int key, std::uint32_t at, Handlers& game);
  void release(int pad, int source, int key, Handlers& game);

  struct Pad {
    _SDL_GameController* controller = nullptr;
    int x = 0, y = 0;                                // the left stick's direction on each axis: -1, 0 or 1
    std::uint32_t buttons = 0;                       // the buttons held that stand for keys, a bit each
    bool leftTrigger = false, rightTrigger = false;  // pulled
  };
  SDL_Window* window_;
  ViewRect view_{0, 0, kClientWidth, kClientHeight};
  std::optional<PicturePoint> lastPoint_;  // moves within one picture pixel are not news
  bool pointerKnown_ = true;               // false until SDL reports where a pointer that entered is
  bool controllers_ = false;
  std::map<int, Pad> pads_;  // by joystick instance id

  // What a pad holds that repeats: the last button or stick direction pressed.
  struct Held {
    int pad, source, key;  // source: a button, or kStickSource + the axis
    std::uint32_t since;   // when it was pressed
    int repeats = 0;       // given so far
  };
  static constexpr int kStickSource = 100;
  std::optional<Held> held_;
};

}  // namespace platform
