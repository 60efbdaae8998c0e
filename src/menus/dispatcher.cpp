// The selection dispatcher: keys to the handlers of the current selection screen.
#include "frame/frame.h"
#include "frame/ids.h"
#include "menus/menus.h"

using platform::PenMode;

namespace {

const ScreenRoute* routeOf(SelectScreen screen) {
  for (const ScreenRoute& r : screenRoutes())
    if (r.screen == screen) return &r;
  return nullptr;
}

}  // namespace

void prepareTextSurface(GameState& g, SurfaceSlot slot) {
  Surface& s = *g.surfaces[slot];
  clear(s);
  s.penColor = 0;
  s.penMode = PenMode::R2_COPYPEN;
  fillBox(s, 0, 0, 639, 479);
  s.penMode = PenMode::R2_MASKPEN;
}

void 選択中(GameState& g) {
  const ScreenRoute* r = routeOf(g.selectScreen);
  if (!r) return;
  // Each key is tested in the order up, down, left, right, return.
  void (*const handlers[])(GameState&) = {r->up, r->down, r->left, r->right, r->decide};
  const KeyState keys[] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyReturn};
  for (int i = 0; i < 5; ++i) {
    if (!handlers[i] || g.keyState != keys[i]) continue;
    // Cursor keys may repeat; a decision takes only a fresh press, and only once.
    if (keys[i] == kKeyReturn) {
      if (!freshKey(g)) continue;
      listenFromNow(g);
    }
    handlers[i](g);
  }
  g.keyState = kKeyNone;
}

void アイテム一覧(GameState& g) {
  if (const ScreenRoute* r = routeOf(g.selectScreen); r && r->prepare) r->prepare(g);
}
