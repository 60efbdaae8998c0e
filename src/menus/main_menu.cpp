// The main menu: four play modes under a title panel.
#include "frame/frame.h"
#include "menus/menus.h"

using platform::PenMode;
using platform::Rop;

void メニュー前(GameState& g) {
  メニュー画面出現(g);
  g.selectScreen = 3;
  アイテム一覧(g);
  総合(g, 3);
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
    bitBlt(item, 0, 0, 128, 192, g.s.Mode_M, 128 * i, 0, Rop::SrcCopy);
  }
}

void メニュー画面消去(GameState& g) {
  g.s.Menu_W.show(false);
  for (Surface* item : g.menuItemSurfaces) item->show(false);
}

void メニュー選択カーソル(GameState& g) {
  Surface& item = *g.menuItemSurfaces[g.menuChoice];
  item.penMode = PenMode::R2_NOT;
  fillBox(item, 0, 0, 127, 191);
  item.penMode = PenMode::R2_MASKPEN;
}

void メニュー選択左(GameState& g) {
  if (g.menuChoice == 0) return;
  Soundpl(g, 1);
  メニュー選択カーソル(g);
  g.menuChoice -= 1;
  メニュー選択カーソル(g);
}

void メニュー選択右(GameState& g) {
  if (g.menuChoice == 3) return;
  Soundpl(g, 1);
  メニュー選択カーソル(g);
  g.menuChoice += 1;
  メニュー選択カーソル(g);
}

void メニュー選択決定(GameState& g) {
  Soundpl(g, 0);
  総合(g, 0);
  メニュー画面消去(g);
  evttr2(g, 3);
}
