// The main menu: four play modes under a title panel.
#include "frame/frame.h"
#include "frame/ids.h"
#include "frame/selection.h"
#include "menus/menus.h"

using platform::Rop;

// The screen must be set before アイテム一覧, which runs the preparation of whatever screen
// g.selectScreen names. Selecting mode comes last, so listening starts after the cursor is drawn.
void メニュー前(GameState& g) {
  メニュー画面出現(g);
  g.selectScreen = kScreenMenu;
  アイテム一覧(g);
  総合(g, kModeSelecting);
}

void メニュー画面出現(GameState& g) {
  Surface& title = g.s.Menu_W;
  title.show(true);
  clear(title);
  bitBlt(title, 0, 0, 256, 96, g.s.Menu_M, 0, 0, Rop::SrcCopy);
  for (int i = 0; i < 4; ++i) {
    Surface& item = *g.menuItemSurfaces[i];
    item.show(true);
    clear(item);
    // Panel i copies the 128x192 slice of Mode_M at x = 128*i, so panel 2 starts at x = 256.
    bitBlt(item, 0, 0, 128, 192, g.s.Mode_M, 128 * i, 0, Rop::SrcCopy);
  }
}

void メニュー画面消去(GameState& g) {
  g.s.Menu_W.show(false);
  for (Surface* item : g.menuItemSurfaces) item->show(false);
}

// Inverting the same panel twice restores it, which is how the old highlight is removed.
void メニュー選択カーソル(GameState& g) { invertBox(*g.menuItemSurfaces[number(g.menus.menuChoice)], 0, 0, 127, 191); }

void メニュー選択左(GameState& g) {
  // kMenuStaffRoll is passed as the last choice.
  moveCursor(g, g.menus.menuChoice, number(g.menus.menuChoice) - 1, kMenuStaffRoll, メニュー選択カーソル);
}

void メニュー選択右(GameState& g) {
  moveCursor(g, g.menus.menuChoice, number(g.menus.menuChoice) + 1, kMenuStaffRoll, メニュー選択カーソル);
}

void メニュー選択決定(GameState& g) {
  Soundpl(g, kSoundDecision);
  // Idle mode comes first, so no key reaches the menu while it closes and the transition starts.
  総合(g, kModeIdle);
  メニュー画面消去(g);
  evttr2(g, kTransitionFromMenu);
}

namespace {
void prepareMenu(GameState& g) {
  // The cursor always starts on the story mode.
  g.menus.menuChoice = kMenuStory;
  メニュー選択カーソル(g);
}

// The four mode panels, as menuChoice.
std::vector<HitBox> menuPanels(const GameState& g) {
  std::vector<HitBox> v;
  // Box i is panel i, so a box's index equals its menuChoice number.
  for (const Surface* item : g.menuItemSurfaces) v.push_back(wholeOverlay(*item));
  return v;
}
}  // namespace

const SelectionScreen kMenuScreen = {
    .screen = kScreenMenu,
    .left = メニュー選択左,
    .right = メニュー選択右,
    .decide = メニュー選択決定,
    .prepare = prepareMenu,
    .cursor = cursorOf<&GameState::menus, &MenuState::menuChoice>,
    .setCursor = setCursorOf<&GameState::menus, &MenuState::menuChoice>,
    .drawCursor = メニュー選択カーソル,
    .targets = menuPanels,
};
