// The pointer on the game's screens: the highlight follows it, a click decides, and outside
// the selection screens a click is a press of Return.
#include "menus/pointer.h"

#include "duel/duel.h"
#include "frame/frame.h"
#include "menus/menus.h"

namespace {

constexpr int kSoundSelect = 1;

// What the pointer needs of a selection screen: its cursor as an item number, the procedure
// that inverts the highlight (twice undoes it), the decision, and for vertical lists the
// cursor's up and down for the wheel.
struct PointerScreen {
  int screen;
  int (*cursor)(const GameState&);
  void (*setCursor)(GameState&, int);
  void (*drawCursor)(GameState&);
  void (*decide)(GameState&);
  void (*up)(GameState&) = nullptr;
  void (*down)(GameState&) = nullptr;
};

template <int GameState::*Member>
int cursorOf(const GameState& g) {
  return g.*Member;
}
template <int GameState::*Member>
void setCursorOf(GameState& g, int item) {
  g.*Member = item;
}
int boxItem(const GameState& g) { return g.boxCursorY * 3 + g.boxCursorX; }
void setBoxItem(GameState& g, int item) {
  g.boxCursorX = item % 3;
  g.boxCursorY = item / 3;
}

constexpr PointerScreen kScreens[] = {
    {1, boxItem, setBoxItem, 宝箱カーソル, 宝箱選択決定},
    {2, cursorOf<&GameState::ruleSet>, setCursorOf<&GameState::ruleSet>, ルール選択カーソル, ルール選択決定},
    {3, cursorOf<&GameState::menuChoice>, setCursorOf<&GameState::menuChoice>, メニュー選択カーソル, メニュー選択決定},
    {4, cursorOf<&GameState::charCursorX>, setCursorOf<&GameState::charCursorX>, キャラクター選択カーソル,
     キャラクター選択決定},
    {10, cursorOf<&GameState::choiceCursor>, setCursorOf<&GameState::choiceCursor>, 選択2カーソル, 選択2決定,
     選択2上, 選択2下},
    {12, cursorOf<&GameState::settingsCursor>, setCursorOf<&GameState::settingsCursor>, 設定カーソル, 設定決定,
     設定上, 設定下},
    {23, cursorOf<&GameState::settingsCursor>, setCursorOf<&GameState::settingsCursor>, 設定カーソル, 設定決定,
     設定上, 設定下},
};

// The selection screen that listens now, or nullptr.
const PointerScreen* listening(const GameState& g) {
  if (g.gameMode != 3) return nullptr;
  for (const PointerScreen& s : kScreens)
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
    if (s->screen == 1 && g.boxContent[item / 3][item % 3] == -1) return;
    highlight(g, *s, item);
    // A click is a fresh press by nature; the decision then listens anew, as after Return.
    listenFromNow(g);
    s->decide(g);
    g.keyState = 0;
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
