// The duelists' call-outs in their bubbles: before the duel, and the winner's and loser's.
#include "duel/duel.h"
#include "frame/ids.h"
#include "frame/translation.h"
#include "text/text.h"

namespace {
// No markup in these: they are drawn in colour 7, and the longest fills the bubble's 12 cells.
// Each character's lines by the face said with them: normal (before the duel), grin, shocked.
constexpr std::string_view kLines[3][3] = {
    {"いくぜ！", "俺ってくじ運強い？", "ごめんなさい・・・・・。"},  // the brother
    {"いくわよ！", "おバカさんねー！", "私って賭け事がヘタなの？"},  // the sister
    {"いくぞ！", "ボケナスめ！", "負けたか・・・・・。"},            // the master
};

constexpr std::string_view kWho[3] = {"brother", "sister", "master"};
constexpr std::string_view kWhen[3] = {"before the duel", "winning", "losing"};
}  // namespace

std::string_view duelLine(int character, Expression face) {
  const int kind = number(face);
  if (character < 0 || character >= 3 || kind < 0 || kind >= 3) return {};
  return kLines[character][kind];
}

std::string duelLineContext(int character, Expression face) {
  const int kind = number(face);
  if (character < 0 || character >= 3 || kind < 0 || kind >= 3) return {};
  return "call-out: " + std::string(kWho[character]) + ", " + std::string(kWhen[kind]);
}

namespace {
// A duelist's line in the player's language.
std::string_view localLine(const GameState& g, int character, Expression face) {
  return tr(g, duelLineContext(character, face), duelLine(character, face));
}
}  // namespace

// Also decides who opens first.
void 勝負前セリフ(GameState& g) {
  do {
    g.duel.firstPlayer = int(g.platform.random.next() * 2);
  } while (g.duel.firstPlayer > 1);
  吹き出し出現(g, g.duel.firstPlayer + 1);
  Fprces(g, 0, 0, localLine(g, g.menus.playerChar[g.duel.firstPlayer], kFaceNormal), bubbleSlot(g.duel.firstPlayer));
}

void 勝利のセリフ(GameState& g, int 勝者) {
  吹き出し出現(g, -1);
  if (勝者 == 1) g.duel.faceExpression = {kFaceGrin, kFaceShocked};
  if (勝者 == 2) g.duel.faceExpression = {kFaceShocked, kFaceGrin};
  for (int i = 0; i < 2; ++i) {
    Fprces(g, 0, 0, localLine(g, g.menus.playerChar[i], g.duel.faceExpression[i]), bubbleSlot(i));
    顔描く(g, i);
  }
}
