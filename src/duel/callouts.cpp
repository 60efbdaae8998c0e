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

std::string_view duelLine(Character character, Expression face) {
  const int who = number(character), kind = number(face);
  if (who < 0 || who >= 3 || kind < 0 || kind >= 3) return {};
  return kLines[who][kind];
}

std::string duelLineContext(Character character, Expression face) {
  const int who = number(character), kind = number(face);
  if (who < 0 || who >= 3 || kind < 0 || kind >= 3) return {};
  return "call-out: " + std::string(kWho[who]) + ", " + std::string(kWhen[kind]);
}

namespace {
// A duelist's line in the player's language.
std::string_view localLine(const GameState& g, Character character, Expression face) {
  return tr(g, duelLineContext(character, face), duelLine(character, face));
}
}  // namespace

// Also decides who opens first.
void 勝負前セリフ(GameState& g) {
  int drawn = 0;
  do {
    drawn = int(g.platform.random.next() * 2);
  } while (drawn > 1);
  const Player first = drawn == 0 ? kPlayer1 : kPlayer2;
  g.duel.firstPlayer = first;
  吹き出し出現(g, first);
  Fprces(g, 0, 0, localLine(g, g.menus.playerChar[seat(first)], kFaceNormal), bubbleSlot(first));
}

void 勝利のセリフ(GameState& g, Player 勝者) {
  吹き出し出現(g);
  if (勝者 == kPlayer1) g.duel.faceExpression = {kFaceGrin, kFaceShocked};
  if (勝者 == kPlayer2) g.duel.faceExpression = {kFaceShocked, kFaceGrin};
  for (const Player p : kBothPlayers) {
    Fprces(g, 0, 0, localLine(g, g.menus.playerChar[seat(p)], g.duel.faceExpression[seat(p)]), bubbleSlot(p));
    顔描く(g, p);
  }
}
