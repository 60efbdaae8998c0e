// Keys the SDL host keeps for itself: the player's menu, fullscreen, quitting and the desktop's
// modifier keys.
#pragma once
#include <SDL_events.h>

#include <vector>

namespace platform {

// What the host does with a key event instead of passing it to the game.
enum class HostAction {
  None,              // the game's key
  Swallow,           // the host's, nothing to do (a modifier, a repeat, the release of a claimed key)
  ToggleFullscreen,  // Alt+Enter, F11
  Quit,              // Ctrl+Q: the same way out as closing the window
  Menu,              // Esc: the player's menu around the game
};

// The host's answer for one key event on its own. Alt, Ctrl and the logo keys are the
// desktop's shortcut keys and never reach the game; Shift stays the game's. Esc is the
// menu's and never reaches the game either, with or without modifiers. A release answers
// None unless it is a modifier's or Esc's.
HostAction hostActionFor(const SDL_KeyboardEvent& key);

// Alt, Ctrl, the logo keys and the menu keys.
bool isDesktopModifier(SDL_Keycode key);

// hostActionFor() over a stream of events: a key whose press the host took keeps its
// repeats and its release from the game too, even when the modifier was let go first
// (Alt+Enter released as Alt, then Return).
class HostKeys {
 public:
  // What a key event is for: the host's own action, or None for a key of the game's.
  HostAction filter(const SDL_KeyboardEvent& key);

 private:
  std::vector<SDL_Scancode> claimed_;
};

}  // namespace platform
