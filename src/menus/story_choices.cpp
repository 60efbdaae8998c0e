// The story's choice lists in the message window.
#include "frame/frame.h"
#include "menus/menus.h"
#include "text/text.h"

using platform::PenMode;

void 選択肢準備(GameState& g, int 選択肢長さ, int 選択肢数, int 選択肢後, std::string_view 選択肢) {
  g.choiceText = std::string(選択肢);
  g.choiceLength = 選択肢長さ;
  g.choiceFollowUp = 選択肢後;
  g.choiceCount = 選択肢数;
  g.s.msgbx.show(true);
  g.selectScreen = 10;
  g.choiceCursor = 0;
  アイテム一覧(g);
  総合(g, 3);
}

void 選択2カーソル(GameState& g) {
  Surface& box = g.s.msgbx;
  box.penMode = PenMode::R2_NOT;
  fillBox(box, 0, 32 * g.choiceCursor, 32 * g.choiceLength, 32 * g.choiceCursor + 31);
  box.penMode = PenMode::R2_MASKPEN;
}

void 選択2上(GameState& g) {
  if (g.choiceCursor == 0) return;
  Soundpl(g, 1);
  選択2カーソル(g);
  g.choiceCursor -= 1;
  選択2カーソル(g);
}

void 選択2下(GameState& g) {
  if (g.choiceCursor == g.choiceCount - 1) return;
  Soundpl(g, 1);
  選択2カーソル(g);
  g.choiceCursor += 1;
  選択2カーソル(g);
}

void 選択2決定(GameState& g) {
  Soundpl(g, 0);
  g.keyState = 0;
  if (g.choiceFollowUp == 1) {
    if (g.choiceCursor == 0) evttr(g, 5);
    if (g.choiceCursor == 1) evttr(g, 6);
  } else if (g.choiceFollowUp == 2) {
    for (int slot = 0; slot <= 10; ++slot)
      if (g.surfaces[slot]) clear(*g.surfaces[slot]);
    if (g.choiceCursor == 0) {
      g.s.msgbx.show(false);
      evttr2(g, 7);
    }
    if (g.choiceCursor == 1) evttr(g, 4);
    if (g.choiceCursor == 2) evttr(g, 3);
  }
}
