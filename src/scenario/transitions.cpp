// The eight screen transitions between the game's screens.
#include "duel/duel.h"
#include "frame/ids.h"
#include "menus/menu_texts.h"
#include "menus/menus.h"
#include "scenario/events.h"
#include "scenario/scenario.h"
#include "scenario/steps.h"

using namespace steps;

namespace {

constexpr const char* kStage = "stage1.qzj";
constexpr const char* kDuelMusic = "duel.qzm";

// Where the main menu leads (transition 3).
void toChosenMode(GameState& g) {
  switch (g.menuChoice) {
    case kMenuStory:
      if (g.challengeSeen != 0) {
        総合(g, kModeIdle);
        選択肢準備(g, 16, 3, kChoiceStoryStart, menu_texts::kStoryStart);
      } else {
        evttr(g, kEventOpening);
      }
      break;
    case kMenuVsPlayer:
      g.vsComputer = 0;
      evttr2(g, kTransitionToCharacters);
      break;
    case kMenuVsComputer:
      g.vsComputer = 1;
      evttr2(g, kTransitionToCharacters);
      break;
    case kMenuStaffRoll:
      if (g.gameCleared != 0)
        evttr2(g, kTransitionToStaffRoll);
      else
        evttr(g, kEventSpoilerGuard);
      break;
    default: break;
  }
}

void toCharacterSelection(GameState& g) {
  キャラクター選択画面出現(g);
  g.selectScreen = kScreenCharacters;
  アイテム一覧(g);
  選択中のプレイヤー切り替え(g);
  総合(g, kModeSelecting);
}

void toStoryRules(GameState& g) {
  g.menuChoice = kMenuStory;
  g.playerChar = {0, 2};
  g.vsComputer = 1;
  キャラクター選択後(g);
}

void toMenuAgain(GameState& g) { evttr2(g, kTransitionToMenu); }

// A transition of three steps: open a picture under new music (or close the picture); the
// effect; then, idle, hand over.
struct Simple {
  TransitionNo no;
  const char* music;  // nullptr: the picture closes
  MusicRepeat repeat;
  const char* picture;
  void (*handOver)(GameState&);
};

constexpr Simple kSimple[] = {
    {kTransitionToMenu, "Menu.qzm", kLoop, "outside.qzj", メニュー前},
    {kTransitionFromMenu, nullptr, kPlayOnce, nullptr, toChosenMode},
    {kTransitionToStaffRoll, "staff.qzm", kPlayOnce, "night1.qzj", スタッフ表示初期},
    {kTransitionToCharacters, "C_Select.qzm", kLoop, "chrselect.qzj", toCharacterSelection},
    {kTransitionFromStaffRoll, nullptr, kPlayOnce, nullptr, toMenuAgain},
    {kTransitionStoryDuel, "C_Select.qzm", kLoop, "stage1.qzj", toStoryRules},
};

void runSimple(GameState& g, TransitionNo no) {
  const Simple* t = nullptr;
  for (const Simple& s : kSimple)
    if (s.no == no) t = &s;
  if (g.scriptStep != 1) {
    effectAndHandOver(g, g.scriptStep, 2, [&] { t->handOver(g); });
  } else if (t->music) {
    changeMusic(g, t->music, t->repeat);
    openPicture(g, t->picture, 2);
  } else {
    closePicture(g, 2);
  }
}

// For Media: the pieces and pictures of the table, and those named below.
const std::vector<const char*> kNamed = [] {
  std::vector<const char*> names = {kStage, kDuelMusic};
  for (const Simple& s : kSimple)
    if (s.music) names.insert(names.end(), {s.music, s.picture});
  return names;
}();

}  // namespace

Media steps::transitionsMedia() { return {{}, {}, kNamed}; }

void ゲーム終了前切り替え(GameState& g) {
  if (g.scriptStep != 1) {
    closePictureAndHandOver(g, g.scriptStep, 2, [&] { ゲーム終了(g); });
    return;
  }
  勝敗画面消去(g);
  吹き出し消去(g);
  ゲーム画面消去(g);
  g.scriptStep = 2;
}

void メニュー画面前切り替え(GameState& g) { runSimple(g, kTransitionToMenu); }
void メニュー画面後切り替え(GameState& g) { runSimple(g, kTransitionFromMenu); }
void スタッフ前切り替え(GameState& g) { runSimple(g, kTransitionToStaffRoll); }
void VS画面前切り替え(GameState& g) { runSimple(g, kTransitionToCharacters); }
void スタッフ後切り替え(GameState& g) { runSimple(g, kTransitionFromStaffRoll); }
void ストーリーモード勝負前(GameState& g) { runSimple(g, kTransitionStoryDuel); }

void VSモード勝負前(GameState& g) {
  switch (g.scriptStep) {
    case 1:
      ルール画面消去(g);
      吹き出し消去(g);
      g.winBySafe = 0;
      g.safeCount = 0;
      g.turnPlayer = -1;
      // The story's rule screen already stands over the stage: no effects in between.
      g.scriptStep = g.menuChoice == kMenuStory ? 6 : 2;
      break;
    case 2: closePicture(g, 3); break;
    case 3: 画面エフェクト処理(g); break;
    case 4: openPicture(g, kStage, 5); break;
    case 5: 画面エフェクト処理(g); break;
    case 6:
      changeMusic(g, kDuelMusic, kLoop);
      ゲーム画面出現(g);
      勝負前セリフ(g);
      タイマー待機初期(g, 1, kWaitGameStart, kKeyIgnored);
      break;
    default: break;
  }
}
