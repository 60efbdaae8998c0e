// The eight screen transitions between the game's screens.
#include "duel/duel.h"
#include "menus/menu_texts.h"
#include "menus/menus.h"
#include "scenario/events.h"
#include "scenario/scenario.h"
#include "scenario/steps.h"

using namespace steps;

namespace {

// Step 1 of most transitions: new music and picture under the opening box.
void openOn(GameState& g, const char* musicName, int repeat, const char* pictureName) {
  changeMusic(g, musicName, repeat);
  grpl(g, picture(pictureName));
  画面エフェクト初期(g, 1);
  g.scriptStep = 2;
}

}  // namespace

void ゲーム終了前切り替え(GameState& g) {
  switch (g.scriptStep) {
    case 1:
      勝敗画面消去(g);
      吹き出し消去(g);
      ゲーム画面消去(g);
      g.scriptStep = 2;
      break;
    case 2:
      画面エフェクト初期(g, 2);
      g.scriptStep = 3;
      break;
    case 3: 画面エフェクト処理(g); break;
    case 4:
      総合(g, 0);
      ゲーム終了(g);
      break;
    default: break;
  }
}

void メニュー画面前切り替え(GameState& g) {
  switch (g.scriptStep) {
    case 1: openOn(g, "Menu.qzm", 1, "outside.qzj"); break;
    case 2: 画面エフェクト処理(g); break;
    case 3:
      総合(g, 0);
      メニュー前(g);
      break;
    default: break;
  }
}

void メニュー画面後切り替え(GameState& g) {
  switch (g.scriptStep) {
    case 1:
      画面エフェクト初期(g, 2);
      g.scriptStep = 2;
      break;
    case 2: 画面エフェクト処理(g); break;
    case 3:
      総合(g, 0);
      switch (g.menuChoice) {
        case 0:
          if (g.challengeSeen != 0) {
            総合(g, 0);
            選択肢準備(g, 16, 3, 2, menu_texts::kStoryStart);
          } else {
            evttr(g, 3);
          }
          break;
        case 1:
          g.vsComputer = 0;
          evttr2(g, 5);
          break;
        case 2:
          g.vsComputer = 1;
          evttr2(g, 5);
          break;
        case 3:
          if (g.gameCleared != 0)
            evttr2(g, 4);
          else
            evttr(g, 9);
          break;
        default: break;
      }
      break;
    default: break;
  }
}

void スタッフ前切り替え(GameState& g) {
  switch (g.scriptStep) {
    case 1: openOn(g, "staff.qzm", 0, "night1.qzj"); break;
    case 2: 画面エフェクト処理(g); break;
    case 3:
      総合(g, 0);
      スタッフ表示初期(g);
      break;
    default: break;
  }
}

void VS画面前切り替え(GameState& g) {
  switch (g.scriptStep) {
    case 1: openOn(g, "C_Select.qzm", 1, "chrselect.qzj"); break;
    case 2: 画面エフェクト処理(g); break;
    case 3:
      総合(g, 0);
      キャラクター選択画面出現(g);
      g.selectScreen = 4;
      アイテム一覧(g);
      選択中のプレイヤー切り替え(g);
      総合(g, 3);
      break;
    default: break;
  }
}

void スタッフ後切り替え(GameState& g) {
  switch (g.scriptStep) {
    case 1:
      画面エフェクト初期(g, 2);
      g.scriptStep = 2;
      break;
    case 2: 画面エフェクト処理(g); break;
    case 3:
      総合(g, 0);
      evttr2(g, 2);
      break;
    default: break;
  }
}

void ストーリーモード勝負前(GameState& g) {
  switch (g.scriptStep) {
    case 1: openOn(g, "C_Select.qzm", 1, "stage1.qzj"); break;
    case 2: 画面エフェクト処理(g); break;
    case 3:
      総合(g, 0);
      g.menuChoice = 0;
      g.playerChar = {0, 2};
      g.vsComputer = 1;
      キャラクター選択後(g);
      break;
    default: break;
  }
}

void VSモード勝負前(GameState& g) {
  switch (g.scriptStep) {
    case 1:
      ルール画面消去(g);
      吹き出し消去(g);
      g.winBySafe = 0;
      g.safeCount = 0;
      g.turnPlayer = -1;
      // The story's rule screen already stands over the stage: no effects in between.
      g.scriptStep = g.menuChoice == 0 ? 6 : 2;
      break;
    case 2:
      画面エフェクト初期(g, 2);
      g.scriptStep = 3;
      break;
    case 3: 画面エフェクト処理(g); break;
    case 4:
      grpl(g, picture("stage1.qzj"));
      画面エフェクト初期(g, 1);
      g.scriptStep = 5;
      break;
    case 5: 画面エフェクト処理(g); break;
    case 6:
      changeMusic(g, "duel.qzm", 1);
      ゲーム画面出現(g);
      勝負前セリフ(g);
      タイマー待機初期(g, 1, 1, 0);
      break;
    default: break;
  }
}
