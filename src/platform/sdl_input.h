// Keyboard, mouse and game controllers of the SDL host turned into the game's inputs.
#pragma once
#include <map>
#include <optional>

#include "platform/platform.h"
#include "platform/scaling.h"
#include "platform/window.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace platform {

// Hands SDL's input events to the game. Keys go by virtual-key code (a press and its
// auto-repeat apart). The mouse goes in picture pixels through the letterbox of the window,
// whatever its size (points on the bars are dropped). Every game controller, plugged in
// before or during the game, acts as the cursor keys (d-pad, and the left stick past a dead
// zone), Return (A and Start) and Shift (B); two pads drive the one game like two people at
// one keyboard.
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
  // the picture is drawn, in the window's drawable pixels.
  bool handle(const SDL_Event& e, Handlers& game, const ViewRect& view);

  // A stick axis counts as a direction beyond this distance from the centre (of 32767).
  static constexpr int kDeadZone = 12000;

 private:
  // The picture pixel under window point (x, y); nothing outside the picture.
  std::optional<PicturePoint> pictureAt(int x, int y);
  void stick(int pad, int axis, int value, Handlers& game);

  struct Pad {
    _SDL_GameController* controller = nullptr;
    int x = 0, y = 0;  // the left stick's direction on each axis: -1, 0 or 1
  };
  SDL_Window* window_;
  ViewRect view_{0, 0, kClientWidth, kClientHeight};
  std::optional<PicturePoint> lastPoint_;  // moves within one picture pixel are not news
  bool controllers_ = false;
  std::map<int, Pad> pads_;  // by joystick instance id
};

}  // namespace platform
