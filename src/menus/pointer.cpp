// The pointer on the game's screens: the highlight follows it, a click decides, and outside
// the selection screens a click is a press of Return.
#include "menus/pointer.h"

#include "frame/frame.h"
#include "frame/ids.h"

namespace {

// The selection screen that listens now, or nullptr.
const PointerScreen* listening(const GameState& g) {
  if (g.gameMode != kModeSelecting) return nullptr;
  for (const PointerScreen& s : pointerScreens())
    if (s.screen == g.selectScreen) return &s;
  return nullptr;
}

// Moves the highlight to `item` as the cursor keys would: the sound, the old item back to
// normal, the new one inverted. Nothing when it is there already.
void highlight(GameState& g, const PointerScreen& s, int item) {
  if (s.cursor(g) == item) return;
  Soundpl(g, kSoundSelect);
  s.drawCursor(g);
  s.setCursor(g, item);
  s.drawCursor(g);
}

}  // namespace

int itemUnderPointer(const GameState& g, int x, int y) {
  if (!listening(g)) return -1;
  const std::vector<HitBox> items = pointerTargets(g, g.selectScreen);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].contains(x, y)) return int(i);
  return -1;
}

void pointerMoved(GameState& g, int x, int y) {
  const int item = itemUnderPointer(g, x, y);
  if (item >= 0) highlight(g, *listening(g), item);
}

void pointerPressed(GameState& g, int x, int y) {
  if (const PointerScreen* s = listening(g)) {
    const int item = itemUnderPointer(g, x, y);
    if (item < 0) return;
    // A box opened in this deal takes no click (its key would only sound the buzzer).
    if (s->screen == kScreenBoxes && g.boxContent[item / 3][item % 3] == kBoxOpened) return;
    highlight(g, *s, item);
    // A click is a fresh press by nature; the decision then listens anew, as after Return.
    listenFromNow(g);
    s->decide(g);
    g.keyState = kKeyNone;
    return;
  }
  keyPressed(g, platform::VK_RETURN, true);
  g.clickHeld = true;
  g.clickSeen = false;
  g.clickReleased = false;
}

void pointerReleased(GameState& g) {
  if (!g.clickHeld) return;
  if (!g.clickSeen) {
    g.clickReleased = true;
    return;
  }
  g.clickHeld = false;
  Form_KeyUp(g, platform::VK_RETURN, 0);
}

void pointerAfterTick(GameState& g) {
  if (!g.clickHeld) return;
  g.clickSeen = true;
  if (g.clickReleased) {
    g.clickHeld = false;
    Form_KeyUp(g, platform::VK_RETURN, 0);
  }
}

void wheelTurned(GameState& g, int notches) {
  const PointerScreen* s = listening(g);
  if (!s || !s->up) return;
  for (; notches > 0; --notches) s->up(g);
  for (; notches < 0; ++notches) s->down(g);
}
