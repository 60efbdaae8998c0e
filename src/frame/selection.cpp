// The selection screen in front of the player: its keys, its preparation, the pointer's
// highlight and click, and the wheel, all through the screen's one record.
#include "frame/selection.h"

#include <algorithm>

#include "frame/frame.h"

const SelectionScreen* selectionScreen(SelectScreen screen) {
  for (const SelectionScreen& s : selectionScreens())
    if (s.screen == screen) return &s;
  return nullptr;
}

HitBox wholeOverlay(const Surface& s) { return {s.left, s.top, s.width() + 4, s.height() + 4}; }

HitBox rowOf(const Surface& s, int row, int width) {
  const int top = 32 * row;
  return {s.left + 2, s.top + 2 + top, std::min(width, s.width()), std::max(0, std::min(32, s.height() - top))};
}

void 選択中(GameState& g) {
  const SelectionScreen* s = selectionScreen(g.selectScreen);
  if (!s) return;
  // Each key is tested in the order up, down, left, right, return.
  void (*const handlers[])(GameState&) = {s->up, s->down, s->left, s->right, s->decide};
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
  if (const SelectionScreen* s = selectionScreen(g.selectScreen); s && s->prepare) s->prepare(g);
}

namespace {

// The selection screen that listens now, or nullptr.
const SelectionScreen* listening(const GameState& g) {
  if (g.gameMode != kModeSelecting) return nullptr;
  return selectionScreen(g.selectScreen);
}

// Moves the highlight to `item` as the cursor keys would: the sound, the old item back to
// normal, the new one inverted. Nothing when it is there already.
void highlight(GameState& g, const SelectionScreen& s, int item) {
  if (s.cursor(g) == item) return;
  Soundpl(g, kSoundSelect);
  s.drawCursor(g);
  s.setCursor(g, item);
  s.drawCursor(g);
}

}  // namespace

std::vector<HitBox> pointerTargets(const GameState& g, SelectScreen screen) {
  const SelectionScreen* s = selectionScreen(screen);
  return s && s->targets ? s->targets(g) : std::vector<HitBox>{};
}

int itemUnderPointer(const GameState& g, int x, int y) {
  const SelectionScreen* s = listening(g);
  if (!s || !s->cursor) return -1;
  const std::vector<HitBox> items = pointerTargets(g, s->screen);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].contains(x, y)) return int(i);
  return -1;
}

void pointerMoved(GameState& g, int x, int y) {
  const int item = itemUnderPointer(g, x, y);
  if (item >= 0) highlight(g, *listening(g), item);
}

void pointerPressed(GameState& g, int x, int y) {
  if (const SelectionScreen* s = listening(g)) {
    const int item = itemUnderPointer(g, x, y);
    if (item < 0 || (s->clickable && !s->clickable(g, item))) return;
    highlight(g, *s, item);
    // A click is a fresh press by nature; the decision then listens anew, as after Return.
    listenFromNow(g);
    s->decide(g);
    g.keyState = kKeyNone;
    return;
  }
  keyPressed(g, platform::VK_RETURN, true);
  g.input.clickHeld = true;
  g.input.clickSeen = false;
  g.input.clickReleased = false;
}

void pointerReleased(GameState& g) {
  if (!g.input.clickHeld) return;
  if (!g.input.clickSeen) {
    g.input.clickReleased = true;
    return;
  }
  g.input.clickHeld = false;
  Form_KeyUp(g, platform::VK_RETURN, 0);
}

void pointerAfterTick(GameState& g) {
  if (!g.input.clickHeld) return;
  g.input.clickSeen = true;
  if (g.input.clickReleased) {
    g.input.clickHeld = false;
    Form_KeyUp(g, platform::VK_RETURN, 0);
  }
}

void wheelTurned(GameState& g, int notches) {
  const SelectionScreen* s = listening(g);
  if (!s || !s->wheelAway) return;
  for (; notches > 0; --notches) s->wheelAway(g);
  for (; notches < 0; ++notches) s->wheelTowards(g);
}
