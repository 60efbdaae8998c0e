// The six treasure boxes: their contents and the deal.
#include "duel/duel.h"
#include "frame/ids.h"

void 宝箱初期化(GameState& g) {
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 2; ++row) g.duel.boxContent[row][column] = kBoxSafe;
}

// Column first, then row: the computer's pick and the deal both rely on this order of draws.
void シャッフルする箱選択(GameState& g) {
  do {
    g.duel.pickColumn = int(g.platform.random.next() * 3) + 1;
  } while (g.duel.pickColumn > 3);
  do {
    g.duel.pickRow = int(g.platform.random.next() * 2) + 1;
  } while (g.duel.pickRow > 2);
}

void 宝箱シャッフル(GameState& g) {
  宝箱初期化(g);
  シャッフルする箱選択(g);
  g.duel.boxContent[g.duel.pickRow - 1][g.duel.pickColumn - 1] = kBoxSkeleton;
  if (g.duel.safeCount == 0) return;
  if (g.duel.safeCount >= 5) g.duel.safeCount = 5;
  // One empty box per counted safe opening; five boxes start safe, so the search always ends.
  for (int mark = 0; mark < g.duel.safeCount; ++mark) {
    do {
      シャッフルする箱選択(g);
    } while (g.duel.boxContent[g.duel.pickRow - 1][g.duel.pickColumn - 1] != kBoxSafe);
    g.duel.boxContent[g.duel.pickRow - 1][g.duel.pickColumn - 1] = kBoxEmpty;
  }
}
