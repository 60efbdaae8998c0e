// The duel's turns: the timed wait states, the box keys, opening and judging, the end.
#include <cmath>
#include <stdexcept>
#include <string>

#include "duel/duel.h"
#include "frame/frame.h"
#include "frame/ids.h"
#include "frame/selection.h"
#include "text/text.h"

namespace {

constexpr const char* kStagePicture = "graphic\\event\\stage1.qzj";
constexpr const char* kShowdownMusic = "midi\\showdown.qzm";

// The computer plays its own turns; a person gets the box cursor and the keys.
void startTurn(GameState& g) {
  if (g.menus.vsComputer && g.duel.turnPlayer == kPlayer2) {
    コンピューター思考(g);
    return;
  }
  g.selectScreen = kScreenBoxes;
  アイテム一覧(g);
  総合(g, kModeSelecting);
}

// A cursor move: the old box back to normal, the new one inverted. Edges are silent.
void moveBoxCursor(GameState& g, int dx, int dy) {
  const int x = g.duel.boxCursorX + dx, y = g.duel.boxCursorY + dy;
  if (x < 0 || x > 2 || y < 0 || y > 1) return;
  Soundpl(g, kSoundSelect);
  宝箱カーソル(g);
  g.duel.boxCursorX = x;
  g.duel.boxCursorY = y;
  宝箱カーソル(g);
}

void runWaitState(GameState& g, WaitState state) {
  switch (state) {
    case kWaitGameStart:
      吹き出し消去(g);
      ゲームスタート画面出現(g);
      タイマー待機初期(g, 1, kWaitFirstTurn, kKeyIgnored);
      break;
    case kWaitFirstTurn:
      ゲームスタート画面消去(g);
      g.duel.turnPlayer = g.duel.firstPlayer;
      ゲーム画面出現(g);
      startTurn(g);
      break;
    case kWaitJudge: 宝箱判定(g); break;
    case kWaitNextTurn:
      // Two boxes left under the double rule: the showdown starts, once per duel.
      if (g.menus.ruleSet != kRuleStandard && g.duel.safeCount == 4) {
        midistop(g);
        Midiplay(g, kShowdownMusic, kLoop);
        nameTheDuelsNextPiece(g);
      }
      判定画面消去(g);
      次ターン(g);
      break;
    case kWaitLightsOff: タイマー待機初期(g, 1, kWaitLightsOn, kKeySkips); break;
    case kWaitLightsOn:
      Soundpl(g, kSoundLightsOn);
      grpl2(g, kStagePicture);
      次ターン2(g);
      break;
    case kWaitLost:
    case kWaitWon: ゲームセット(g); break;
    case kWaitLines:
      勝利のセリフ(g, g.duel.winner);
      タイマー待機初期(g, 2, kWaitLeaveDuel, kKeySkips);
      break;
    case kWaitLeaveDuel: evttr2(g, kTransitionDuelOver); break;
    case kWaitComputerOpens: 宝箱開ける(g); break;
    default:
      // Every wait names one of the states above: this one cannot happen.
      throw std::logic_error("the duel waited for state " + std::to_string(number(state)) + ", which has no step");
  }
}

}  // namespace

void タイマー待機(GameState& g) {
  // Counted in whole hundredths: 100 x 0.55 s is a hair above 55 in binary and would
  // otherwise last one tick longer than its 11.
  g.duel.waitRemaining = std::round(g.duel.waitRemaining) - kTickMs / 10.0;
  // The key stays pending, so a key held down cuts every skippable wait short.
  if (g.keyState != kKeyNone && g.duel.waitKeySkip == kKeySkips) g.duel.waitRemaining = -1;
  if (g.duel.waitRemaining > 0) return;
  // Every state switches the mode again in this tick, so the timer's interval 総合 sets here
  // is set once more before the next tick.
  総合(g, kModeIdle);
  runWaitState(g, g.duel.waitNextState);
}

void 次ターン(GameState& g) {
  g.duel.turnPlayer = opponent(g.duel.turnPlayer);
  if (g.menus.ruleSet == kRuleStandard) {
    // Lights off while the boxes are dealt again.
    grpl2(g, "");
    宝箱消去(g);
    Soundpl(g, kSoundClose);
    タイマー待機初期(g, 0.1, kWaitLightsOff, kKeySkips);
    return;
  }
  次ターン2(g);
}

void 次ターン2(GameState& g) {
  顔切り替え(g);
  if (g.menus.ruleSet == kRuleStandard) ゲーム画面出現(g);
  startTurn(g);
}

void 宝箱開ける(GameState& g) {
  Soundpl(g, kSoundOpen);
  総合(g, kModeIdle);
  宝箱開ける2(g, g.duel.boxCursorX, g.duel.boxCursorY);
  タイマー待機初期(g, 1, kWaitJudge, kKeySkips);
}

void 宝箱判定(GameState& g) {
  if (g.duel.boxContent[g.duel.boxCursorY][g.duel.boxCursorX] == kBoxSkeleton)
    アウト(g);
  else
    セーフ(g);
}

void セーフ(GameState& g) {
  判定画面出現(g, kJudgedSafe);
  Surface& box = *g.boxSurfaces[g.duel.boxCursorY][g.duel.boxCursorX];
  clear(box);
  bitBlt(box, 0, 0, 48, 48, g.s.Box_M, 48, 0, platform::Rop::SrcCopy);
  BoxContent& content = g.duel.boxContent[g.duel.boxCursorY][g.duel.boxCursorX];
  WaitState next;
  if (g.duel.safeCount >= 4 && g.menus.ruleSet != kRuleStandard) {
    // Double rule, two boxes left: this opening wins, and the box keeps its content.
    g.duel.winBySafe = true;
    next = kWaitWon;
  } else {
    if (g.duel.safeCount < 6 && content == kBoxSafe) g.duel.safeCount += 1;
    content = kBoxOpened;
    next = kWaitNextTurn;
  }
  タイマー待機初期(g, 0.5, next, kKeyIgnored);
}

void アウト(GameState& g) {
  midistop(g);
  判定画面出現(g, kJudgedOut);
  g.duel.faceExpression = {kFaceShocked, kFaceShocked};
  顔描く(g, g.duel.turnPlayer);
  Soundpl(g, kSoundShock);
  タイマー待機初期(g, 3.5, kWaitLost, kKeySkips);
}

void ゲームセット(GameState& g) {
  midistop(g);
  判定画面消去(g);
  if (!g.duel.winBySafe) {
    g.duel.winner = opponent(g.duel.turnPlayer);
  } else {
    g.duel.faceExpression = {kFaceGrin, kFaceGrin};
    顔描く(g, g.duel.turnPlayer);
    g.duel.winner = g.duel.turnPlayer;
  }
  勝敗画面出現(g, g.duel.winner);
  宝箱閉じる(g, kBoxesRevealed);
  タイマー待機初期(g, 1, kWaitLines, kKeySkips);
}

void ゲーム終了(GameState& g) {
  if (g.menus.menuChoice == kMenuStory) {
    evttr(g, g.duel.resultRow == kResultPlayer1Won ? kEventVictory : kEventDefeat);
    return;
  }
  evttr2(g, kTransitionToMenu);
}

void 宝箱選択上(GameState& g) { moveBoxCursor(g, 0, -1); }
void 宝箱選択下(GameState& g) { moveBoxCursor(g, 0, 1); }
void 宝箱選択左(GameState& g) { moveBoxCursor(g, -1, 0); }
void 宝箱選択右(GameState& g) { moveBoxCursor(g, 1, 0); }

void 宝箱選択決定(GameState& g) {
  g.keyState = kKeyNone;
  if (g.duel.boxContent[g.duel.boxCursorY][g.duel.boxCursorX] == kBoxOpened) {
    // Opened in this deal: refused, and the same player chooses again.
    Soundpl(g, kSoundBuzzer);
    return;
  }
  宝箱開ける(g);
}

namespace {
void prepareBoxes(GameState& g) {
  g.duel.boxCursorX = 0;
  g.duel.boxCursorY = 0;
  宝箱カーソル(g);
}
}  // namespace

namespace {
// The boxes counted row by row, as the pointer's item numbers.
int boxItem(const GameState& g) { return g.duel.boxCursorY * 3 + g.duel.boxCursorX; }
void setBoxItem(GameState& g, int item) {
  g.duel.boxCursorX = item % 3;
  g.duel.boxCursorY = item / 3;
}

// The six boxes, in the order boxItem counts them.
std::vector<HitBox> boxPlaces(const GameState& g) {
  std::vector<HitBox> v;
  for (const auto& row : g.boxSurfaces)
    for (const Surface* box : row) v.push_back(wholeOverlay(*box));
  return v;
}

// A box opened in this deal takes no click (its key would only sound the buzzer).
bool closedBox(const GameState& g, int item) { return g.duel.boxContent[item / 3][item % 3] != kBoxOpened; }
}  // namespace

const SelectionScreen kBoxScreen = {
    .screen = kScreenBoxes,
    .up = 宝箱選択上,
    .down = 宝箱選択下,
    .left = 宝箱選択左,
    .right = 宝箱選択右,
    .decide = 宝箱選択決定,
    .prepare = prepareBoxes,
    .cursor = boxItem,
    .setCursor = setBoxItem,
    .drawCursor = 宝箱カーソル,
    .targets = boxPlaces,
    .clickable = closedBox,
};

void nameTheDuelsNextPiece(GameState& g) {
  const bool showdownMayCome = g.menus.ruleSet != kRuleStandard && g.duel.safeCount < 4;
  // A duel out of the story ends at the menu.
  if (g.menus.menuChoice != kMenuStory)
    nameTheMenusPiece(g);
  else if (showdownMayCome)
    prepareMusic(g, kShowdownMusic);
}

std::vector<std::string> duelMedia() { return {kStagePicture, kShowdownMusic}; }
