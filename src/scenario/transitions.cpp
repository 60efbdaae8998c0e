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

// Where the main menu leads, once the transition from it is done.
void toChosenMode(GameState& g) {
  switch (g.menus.menuChoice) {
    case kMenuStory:
      if (g.settings.challengeSeen != kChallengeNotSeen) {
        総合(g, kModeIdle);
        選択肢準備(g, menu_texts::kStoryStart, kChoiceStoryStart);
      } else {
        evttr(g, kEventOpening);
      }
      break;
    case kMenuVsPlayer:
      g.menus.vsComputer = false;
      evttr2(g, kTransitionToCharacters);
      break;
    case kMenuVsComputer:
      g.menus.vsComputer = true;
      evttr2(g, kTransitionToCharacters);
      break;
    case kMenuStaffRoll:
      if (g.settings.gameCleared != kGameNotCleared)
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

// The duel's counts start afresh.
void startTheCountsAfresh(GameState& g) {
  g.duel.winBySafe = false;
  g.duel.safeCount = 0;
  g.duel.turnPlayer = kNoPlayer;
}

// The story's rule screen already stands over the stage: no effects in between.
Outcome storyGoesStraightOn(GameState& g) { return g.menus.menuChoice == kMenuStory ? jumpTo("duel") : kNext; }

// The menu, with the piece that two of its modes (and the story's duel) open next named.
void toTheMenusChoice(GameState& g) {
  メニュー前(g);
  prepareMusic(g, music("C_Select.qzm"));
}

// A transition of three steps: open a picture under new music, the effect, hand over.
std::vector<Step> openAndHandOver(const char* piece, MusicRepeat repeat, const char* picture,
                                  void (*next)(GameState&)) {
  return {act({changeMusic(piece, repeat), openPicture(picture)}), effect(), handOver(next)};
}

}  // namespace

void toMenu(GameState& g) { evttr2(g, kTransitionToMenu); }

void toStoryRules(GameState& g) {
  g.menus.menuChoice = kMenuStory;
  g.menus.playerChar = {kCharBrother, kCharMaster};
  g.menus.vsComputer = true;
  キャラクター選択後(g);
}

const Sequence& ゲーム終了前切り替え() {
  static const Sequence s("duel over", {
                                           act({call(勝敗画面消去), call(吹き出し消去), call(ゲーム画面消去)}),
                                           closePictureAndHandOver(ゲーム終了),
                                       });
  return s;
}

const Sequence& メニュー画面前切り替え() {
  static const Sequence s("to the menu", {openAndHandOver(kMenuPiece, kLoop, "outside.qzj", toTheMenusChoice)});
  return s;
}

const Sequence& メニュー画面後切り替え() {
  static const Sequence s("from the menu", {closePictureAndHandOver(toChosenMode)});
  return s;
}

const Sequence& スタッフ前切り替え() {
  static const Sequence s("to the staff roll",
                          {openAndHandOver("staff.qzm", kPlayOnce, "night1.qzj", スタッフ表示初期)});
  return s;
}

const Sequence& VS画面前切り替え() {
  static const Sequence s("to character selection",
                          {openAndHandOver("C_Select.qzm", kLoop, "chrselect.qzj", toCharacterSelection)});
  return s;
}

const Sequence& スタッフ後切り替え() {
  static const Sequence s("from the staff roll", {closePictureAndHandOver(toMenu)});
  return s;
}

const Sequence& ストーリーモード勝負前() {
  static const Sequence s("the story's duel", {openAndHandOver("C_Select.qzm", kLoop, "stage1.qzj", toStoryRules)});
  return s;
}

const Sequence& VSモード勝負前() {
  static const Sequence s("into the duel",
                          {
                              // The rule screen and the bubbles go.
                              act({call(ルール画面消去), call(吹き出し消去), call(startTheCountsAfresh)},
                                  custom(storyGoesStraightOn, {"duel"})),
                              act({closePicture()}),
                              effect(),
                              act({openPicture("stage1.qzj")}),
                              effect(),
                              // The duel screen is up: its timed wait takes the game over.
                              named("duel", act({changeMusic("duel.qzm"), call(ゲーム画面出現), call(勝負前セリフ),
                                                 call(nameTheDuelsNextPiece)},
                                                duelWait(1, kWaitGameStart, kKeyIgnored))),
                          });
  return s;
}
