// The duelists' call-outs in their bubbles: before the duel, and the winner's and loser's.
#include "duel/duel.h"
#include "frame/ids.h"
#include "text/text.h"

// No markup in these: they are drawn in colour 7, and the longest fills the bubble's 12 cells.
// Each character's lines by the face said with them: normal (before the duel), grin, shocked.
void キャラのセリフ(GameState& g) {
  static constexpr const char* kLines[3][3] = {
      {"いくぜ！", "俺ってくじ運強い？", "ごめんなさい・・・・・。"},  // the brother
      {"いくわよ！", "おバカさんねー！", "私って賭け事がヘタなの？"},  // the sister
      {"いくぞ！", "ボケナスめ！", "負けたか・・・・・。"},            // the master
  };
  for (int c = 0; c < 3; ++c) {
    for (int kind = 0; kind < 3; ++kind) g.charLines[c][kind] = kLines[c][kind];
    g.charLines[c][3].clear();
  }
}

// Also decides who opens first.
void 勝負前セリフ(GameState& g) {
  do {
    g.firstPlayer = int(g.platform.random.next() * 2);
  } while (g.firstPlayer > 1);
  吹き出し出現(g, g.firstPlayer + 1);
  Fprces(g, 0, 0, g.charLines[g.playerChar[g.firstPlayer]][number(kFaceNormal)], bubbleSlot(g.firstPlayer));
}

void 勝利のセリフ(GameState& g, int 勝者) {
  吹き出し出現(g, -1);
  if (勝者 == 1) g.faceExpression = {kFaceGrin, kFaceShocked};
  if (勝者 == 2) g.faceExpression = {kFaceShocked, kFaceGrin};
  for (int i = 0; i < 2; ++i) {
    Fprces(g, 0, 0, g.charLines[g.playerChar[i]][number(g.faceExpression[i])], bubbleSlot(i));
    顔描く(g, i);
  }
}
