// Keys the SDL host keeps for itself.
#include "platform/host/host_keys.h"

#include <algorithm>

namespace platform {
bool isDesktopModifier(SDL_Keycode k) {
  switch (k) {
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_MENU:
    case SDLK_APPLICATION: return true;
    default: return false;
  }
}

HostAction hostActionFor(const SDL_KeyboardEvent& key) {
  const SDL_Keycode k = key.keysym.sym;
  if (isDesktopModifier(k)) return HostAction::Swallow;
  // An Esc whose press the host did not see (held as the window took the focus) is still
  // not the game's.
  if (k == SDLK_ESCAPE) return key.type == SDL_KEYDOWN && !key.repeat ? HostAction::Menu : HostAction::Swallow;
  // A release is the host's only when its press was (HostKeys keeps track of that).
  if (key.type != SDL_KEYDOWN) return HostAction::None;
  const Uint16 mod = key.keysym.mod;
  const bool alt = mod & KMOD_ALT, ctrl = mod & KMOD_CTRL;
  HostAction chord = HostAction::None;
  const bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && alt && !ctrl;
  if ((k == SDLK_F11 && !alt && !ctrl) || altEnter)
    chord = HostAction::ToggleFullscreen;
  else if (k == SDLK_q && ctrl && !alt)
    chord = HostAction::Quit;
  if (chord == HostAction::None) return HostAction::None;
  // Acting on a repeat would flicker between windowed and fullscreen while the key is held.
  if (key.repeat) return HostAction::Swallow;
  return chord;
}

HostAction HostKeys::filter(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  auto held = std::find(claimed_.begin(), claimed_.end(), code);
  if (key.type == SDL_KEYUP) {
    if (held != claimed_.end()) {
      claimed_.erase(held);
      return HostAction::Swallow;
    }
    return hostActionFor(key);
  }
  if (key.repeat) {
    // A key keeps its owner while held: the game's key stays the game's when Alt joins it.
    const SDL_Keycode sym = key.keysym.sym;
    if (held != claimed_.end() || isDesktopModifier(sym) || sym == SDLK_ESCAPE) return HostAction::Swallow;
    return HostAction::None;
  }
  const HostAction action = hostActionFor(key);
  if (action != HostAction::None && held == claimed_.end()) claimed_.push_back(code);
  if (action == HostAction::None && held != claimed_.end()) claimed_.erase(held);
  return action;
}

}  // namespace platform
