// Keyboard, mouse and game controllers of the SDL host turned into the game's inputs.
#include "platform/host/sdl_input.h"

#include <SDL.h>

#include "platform/host/sdl_host.h"
#include "platform/host/window.h"

namespace platform {

namespace {

// The key a controller button stands for, 0 for none.
int keyForButton(int button) {
  // Maps the d-pad to the cursor keys, both A and Start to Return, and B to Shift. Any other
  // button gives 0, which handle() takes as no key at all, so such a button is consumed without
  // reaching the game.
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return VK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return VK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return VK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return VK_RIGHT;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START: return VK_RETURN;
    case SDL_CONTROLLER_BUTTON_B: return VK_SHIFT;
    default: return 0;
  }
}

// The pad's buttons that are the player's layer's, not keys of the game's.
std::optional<Handlers::Extra> extraForButton(int button) {
  // These buttons reach the game through extra() as pressed or released, never as keys. handle()
  // checks this table before keyForButton, and no button appears in both tables.
  switch (button) {
    case SDL_CONTROLLER_BUTTON_X: return Handlers::Extra::padX;
    case SDL_CONTROLLER_BUTTON_Y: return Handlers::Extra::padY;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Handlers::Extra::padLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Handlers::Extra::padRightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return Handlers::Extra::padLeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return Handlers::Extra::padRightStick;
    default: return std::nullopt;
  }
}

// With kDeadZone 12000, -20000 gives -1, 11999 gives 0, and exactly 12000 gives 1: the boundary
// itself counts as pushed.
int direction(int value) { return value <= -SdlInput::kDeadZone ? -1 : value >= SdlInput::kDeadZone ? 1 : 0; }

}  // namespace

// Closes every controller still in pads_. The subsystem is quit only when startControllers()
// managed to start it.
SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::startControllers() {
  // A failed start leaves controllers_ false, so a later call tries again; a successful one is
  // never repeated.
  if (!controllers_) controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return controllers_;
}

std::optional<PicturePoint> SdlInput::pictureAt(int x, int y) {
  if (!window_) return toPicture(view_, x, y);
  // Mouse events come in window points; the view is in drawable pixels, which a
  // high-density screen makes more of.
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (SDL_Renderer* r = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(r, &dw, &dh);
  if (dw > 0 && dh > 0 && w > 0 && h > 0) {
    // Window 800 points wide, drawable 1600 pixels: x 300 becomes 600. The 64-bit product keeps
    // x*dw from overflowing.
    x = int(std::int64_t(x) * dw / w);
    y = int(std::int64_t(y) * dh / h);
  }
  return toPicture(view_, x, y);
}

// Each press becomes the one repeating source, replacing any earlier one, with its repeat count
// back at 0 and its clock starting at `at`.
void SdlInput::press(int pad, int source, int key, std::uint32_t at, Handlers& game) {
  game.keyDown(key);
  held_ = Held{pad, source, key, at};
}

void SdlInput::release(int pad, int source, int key, Handlers& game) {
  game.keyUp(key);
  // Releasing some other source leaves the later press still repeating; only the same pad and
  // source stop it.
  if (held_ && held_->pad == pad && held_->source == source) held_.reset();
}

void SdlInput::stick(int pad, int axis, int value, std::uint32_t at, Handlers& game) {
  auto found = pads_.find(pad);
  // An axis event can come before the pad's entry exists, so one is made here.
  if (found == pads_.end()) found = pads_.emplace(pad, Pad{}).first;
  // `now` refers into the pad's entry, so the assignment below records the new direction.
  int& now = axis == SDL_CONTROLLER_AXIS_LEFTX ? found->second.x : found->second.y;
  const int next = direction(value);
  if (next == now) return;
  const int less = axis == SDL_CONTROLLER_AXIS_LEFTX ? VK_LEFT : VK_UP;
  const int more = axis == SDL_CONTROLLER_AXIS_LEFTX ? VK_RIGHT : VK_DOWN;
  // Crossing straight from -1 to 1 releases VK_LEFT, then presses VK_RIGHT; the stick's sources
  // sit at kStickSource plus the axis.
  if (now != 0) release(pad, kStickSource + axis, now < 0 ? less : more, game);
  now = next;
  if (now != 0) press(pad, kStickSource + axis, now < 0 ? less : more, at, game);
}

void SdlInput::repeatHeld(std::uint32_t now, Handlers& game) {
  // Late calls give one repeat, not every one missed, as a held key does.
  if (untilRepeat(now) != std::optional<std::uint32_t>(0)) return;
  game.keyRepeat(held_->key);
  const std::uint32_t held = now - held_->since;
  // Held 530 ms: (530-400)/60 = 2, plus 1 gives 3, so the next repeat is due at 400+3*60 = 580.
  // Repeats skipped by a late call are never sent.
  held_->repeats = int((held - kRepeatDelayMs) / kRepeatEveryMs) + 1;
}

std::optional<std::uint32_t> SdlInput::untilRepeat(std::uint32_t now) const {
  if (!held_) return std::nullopt;
  // Unsigned differences: SDL's 32-bit milliseconds wrap after 49 days.
  const std::uint32_t due = std::uint32_t(kRepeatDelayMs) + std::uint32_t(held_->repeats) * kRepeatEveryMs;
  const std::uint32_t held = now - held_->since;
  // Held 430 ms with 1 repeat given: due at 460, so 30 ms remain.
  return held >= due ? 0 : due - held;
}

bool SdlInput::handle(const SDL_Event& e, Handlers& game, const ViewRect& view) {
  // Kept so that pictureAt maps through the latest view.
  view_ = view;
  switch (e.type) {
    case SDL_KEYDOWN:
      // Keyboard keys never touch held_; SDL's own repeat flag marks their auto-repeat.
      if (e.key.repeat)
        game.keyRepeat(virtualKeyFor(e.key.keysym.sym));
      else
        game.keyDown(virtualKeyFor(e.key.keysym.sym));
      return true;
    case SDL_KEYUP: game.keyUp(virtualKeyFor(e.key.keysym.sym)); return true;
    case SDL_WINDOWEVENT:
      // Other window events return false and stay with the host.
      if (e.window.event != SDL_WINDOWEVENT_ENTER) return false;
      forgetPointer();
      return true;
    case SDL_MOUSEMOTION: {
      // Motion SDL makes up from touch is swallowed.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      const std::optional<PicturePoint> p = pictureAt(e.motion.x, e.motion.y);
      if (!pointerKnown_) {
        // SDL reports where the pointer entered as a move; a pointer resting over the window
        // must not take the highlight from the keys.
        pointerKnown_ = true;
        lastPoint_ = p;
      } else if (p && p != lastPoint_) {
        lastPoint_ = p;
        game.pointerMove(p->x, p->y);
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A right press asks for the menu; its release is swallowed.
      if (e.button.button == SDL_BUTTON_RIGHT) {
        if (e.type == SDL_MOUSEBUTTONDOWN) game.menu();
        return true;
      }
      if (e.button.button == SDL_BUTTON_MIDDLE) {
        game.extra(Handlers::Extra::middleButton, e.type == SDL_MOUSEBUTTONDOWN);
        return true;
      }
      // Any other mouse button is consumed with nothing sent.
      if (e.button.button != SDL_BUTTON_LEFT) return true;
      if (auto p = pictureAt(e.button.x, e.button.y)) {
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          // A click makes the pointer known, so the next motion to another pixel counts as a move.
          pointerKnown_ = true;
          lastPoint_ = p;
          game.pointerDown(p->x, p->y);
        } else {
          game.pointerUp(p->x, p->y);
        }
      } else if (e.type == SDL_MOUSEBUTTONUP) {
        game.pointerUp(-1, -1);  // released over a bar: a click held still ends
      }
      return true;
    case SDL_MOUSEWHEEL: {
      // Negated when SDL reports the flipped direction, so one sign of notches always means one
      // way of turning the wheel.
      const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (notches != 0) game.wheel(notches);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        Pad& pad = pads_[id];
        // The entry may already exist, made by earlier axis or button events. An older, different
        // handle under the same instance id is closed before it is replaced.
        if (pad.controller && pad.controller != c) SDL_GameControllerClose(pad.controller);
        pad.controller = c;
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Here `which` is the instance id, the same key the added event used.
      auto found = pads_.find(e.cdevice.which);
      if (found == pads_.end()) return true;
      // A stick pushed or a button held as the pad goes lets go of its key.
      stick(found->first, SDL_CONTROLLER_AXIS_LEFTX, 0, e.cdevice.timestamp, game);
      stick(found->first, SDL_CONTROLLER_AXIS_LEFTY, 0, e.cdevice.timestamp, game);
      for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
        if (found->second.buttons & (1u << button)) release(found->first, button, keyForButton(button), game);
      if (found->second.controller) SDL_GameControllerClose(found->second.controller);
      // Every held source of this pad was released above, and each release clears held_ when it
      // matches, so none of this pad's repeats outlive it.
      pads_.erase(found);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // A Back press asks for the menu; its release is swallowed.
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
        if (e.type == SDL_CONTROLLERBUTTONDOWN) game.menu();
        return true;
      }
      if (const std::optional<Handlers::Extra> extra = extraForButton(e.cbutton.button)) {
        game.extra(*extra, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
      }
      if (const int key = keyForButton(e.cbutton.button)) {
        const int pad = e.cbutton.which, button = e.cbutton.button;
        auto found = pads_.find(pad);
        if (found == pads_.end()) found = pads_.emplace(pad, Pad{}).first;
        const std::uint32_t bit = 1u << button;
        if (e.type == SDL_CONTROLLERBUTTONDOWN) {
          found->second.buttons |= bit;
          press(pad, button, key, e.cbutton.timestamp, game);
        } else if (found->second.buttons & bit) {
          found->second.buttons &= ~bit;
          release(pad, button, key, game);
        } else {
          // A release with no recorded press still tells the game the key is up, but leaves held_
          // alone.
          game.keyUp(key);
        }
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // Only the left stick steers; the right stick's axes are ignored.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        stick(e.caxis.which, e.caxis.axis, e.caxis.value, e.caxis.timestamp, game);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        // A trigger is pulled once it passes half way, and let go below a quarter.
        Pad& pad = pads_[e.caxis.which];
        const bool left = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        bool& pulled = left ? pad.leftTrigger : pad.rightTrigger;
        // Not yet pulled, 10000 stays off because it is below 16384. Once pulled, 10000 stays on
        // because it is at least 8192. Only a value below 8192 lets the trigger go.
        const bool now = pulled ? e.caxis.value >= kTriggerLetGo : e.caxis.value >= kTriggerPull;
        if (now != pulled) {
          pulled = now;
          game.extra(left ? Handlers::Extra::padLeftTrigger : Handlers::Extra::padRightTrigger, now);
        }
      }
      return true;
    // Events that are not input return false for the host to handle.
    default: return false;
  }
}

}  // namespace platform
