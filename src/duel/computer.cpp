// The computer's turn: a random box among those still closed, shown, then opened.
#include "duel/duel.h"
#include "frame/frame.h"
#include "frame/ids.h"

void コンピューター思考(GameState& g) {
  // The skeleton's box is never opened before the end, so a closed box always remains.
  do {
    シャッフルする箱選択(g);
  } while (g.duel.boxContent[g.duel.pickRow - 1][g.duel.pickColumn - 1] == kBoxOpened);
  g.duel.boxCursorX = g.duel.pickColumn - 1;
  g.duel.boxCursorY = g.duel.pickRow - 1;
  宝箱カーソル(g);
  タイマー待機初期(g, 1.2, kWaitComputerOpens, kKeySkips);
}
