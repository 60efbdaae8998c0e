// The challenge: up to the top floor and the master (scene 1), taking the duel, forfeiting (scene 2).
#include "menus/menu_texts.h"
#include "menus/menus.h"
#include "scenario/events.h"
#include "scenario/steps.h"

using namespace steps;

namespace {

constexpr Cut kChallengeCuts[] = {
    {19, "gambler2.qzj"},  {25, "gambler3.qzj"},  {27, "gambler4.qzj"},  {29, "gambler5.qzj"},
    {31, "gambler6.qzj"},  {33, "gambler7.qzj"},  {35, "gambler8.qzj"},  {37, "gambler10.qzj"},
    {39, "gambler13.qzj"}, {41, "gambler11.qzj"}, {43, "gambler12.qzj"}, {45, "gambler10.qzj"},
    {47, "gambler3.qzj"},  {57, "gambler13.qzj"}, {63, "gambler14.qzj"}, {69, "gambler13.qzj"},
    {73, "gambler10.qzj"}, {75, "gambler13.qzj"}, {79, "gambler17.qzj"}, {81, "gambler18.qzj"},
    {83, "gambler14.qzj"}, {87, "gambler10.qzj"}, {91, "gambler19.qzj"}, {95, "gambler10.qzj"},
    {97, "gambler15.qzj"}, {103, "gambler16.qzj"},
};

constexpr Cut kAcceptCuts[] = {
    {5, "gambler15.qzj"}, {15, "gambler2.qzj"}, {19, "gambler15.qzj"}, {39, "gambler2.qzj"},
};

constexpr Cut kForfeitCuts[] = {
    {5, "gambler21.qzj"},  {9, "gambler22.qzj"},  {13, "gambler10.qzj"}, {15, "gambler24.qzj"},
    {17, "gambler25.qzj"}, {19, "gambler10.qzj"}, {25, "gambler23.qzj"}, {29, "gambler10.qzj"},
    {31, "gambler23.qzj"}, {37, "palacefl5.qzj"}, {39, "palacefl6.qzj"}, {45, "palacefl7.qzj"},
    {53, "palacefl8.qzj"}, {59, "palacefl3.qzj"}, {61, "palacefl9.qzj"}, {63, "palacefl10.qzj"},
};

// The first steps of a scene change that starts by closing the picture: wait, hide, effect.
bool waitHideClose(GameState& g, int step, int base) {
  switch (step - base) {
    case 0: kwtt(g); return true;
    case 1: メッセージウインドゥ消去(g); return true;
    case 2: 画面エフェクト処理(g); return true;
    default: return false;
  }
}

}  // namespace

void イベント_対決前1(GameState& g) {
  const int step = g.scriptStep;
  if (rowsWithCuts(g, step, 19, 104, 19, 1, 9, kChallengeCuts)) return;
  switch (step) {
    case 1:
      grpl(g, "");
      midistop(g);
      メッセージウインドゥ出現(g);
      Message(g, 1, 0);
      g.scriptStep = 2;
      break;
    case 2: g.scriptStep = 201; break;
    case 201: kwtt(g); break;
    case 202:
      Soundst(g);
      メッセージウインドゥ消去(g);
      break;
    case 203: 画面エフェクト処理(g); break;
    case 204:
      grpl(g, picture("palacein1.qzj"));
      画面エフェクト初期(g, 1);
      g.scriptStep = 205;
      break;
    case 205: 画面エフェクト処理(g); break;
    case 206:
      メッセージウインドゥ出現(g);
      g.scriptStep = 3;
      break;
    case 3: Message(g, 1, 1); break;
    case 4: kwtt(g); break;
    case 5:
      Midiplay(g, music("palace2.qzm"), 1);
      Message(g, 1, 2);
      break;
    case 6: kwtt(g); break;
    case 7: Message(g, 1, 3); break;
    case 8: g.scriptStep = 207; break;
    case 207:
    case 208:
    case 209: waitHideClose(g, step, 207); break;
    case 210:
      grpl(g, "");
      メッセージウインドゥ出現(g);
      g.scriptStep = 9;
      break;
    case 9: Message(g, 1, 4); break;
    case 10: g.scriptStep = 211; break;
    case 211: kwtt(g); break;
    case 212:
      メッセージウインドゥ消去(g);
      grpl(g, picture("palacetop1.qzj"));
      画面エフェクト初期(g, 1);  // replaces the closing box just started
      g.scriptStep = 213;
      break;
    case 213: 画面エフェクト処理(g); break;
    case 214:
      メッセージウインドゥ出現(g);
      g.scriptStep = 11;
      break;
    case 11:
      changeMusic(g, "palacetop.qzm", 1);
      Message(g, 1, 5);
      break;
    case 12: kwtt(g); break;
    case 13: Message(g, 1, 6); break;
    case 14: kwtt(g); break;
    case 15: Message(g, 1, 7); break;
    case 16: g.scriptStep = 215; break;
    case 215:
    case 216:
    case 217: waitHideClose(g, step, 215); break;
    case 218:
      grpl(g, picture("gambler1.qzj"));
      画面エフェクト初期(g, 1);
      g.scriptStep = 219;
      break;
    case 219: 画面エフェクト処理(g); break;
    case 220:
      メッセージウインドゥ出現(g);
      g.scriptStep = 17;
      break;
    case 17:
      changeMusic(g, "gambler.qzm", 1);
      Message(g, 1, 8);
      break;
    case 18: kwtt(g); break;
    case 105:
      if (g.challengeSeen == 0) {
        g.challengeSeen = 1;
        設定ファイル書き込み(g);
      }
      総合(g, 0);
      選択肢準備(g, 5, 2, 1, menu_texts::kChallengeAnswer);
      break;
    default: break;
  }
}

void イベント_勝負する(GameState& g) {
  const int step = g.scriptStep;
  if (rowsWithCuts(g, step, 2, 44, 3, 1, 53, kAcceptCuts)) return;
  switch (step) {
    case 1:
      メッセージウインドゥ出現(g);
      grpl2(g, picture("gambler3.qzj"));
      Message(g, 1, 52);
      g.scriptStep = 2;
      break;
    case 45:
      // The closing box this arms is never run: the rule screen opens over the stage.
      メッセージウインドゥ消去(g);
      総合(g, 0);
      g.menuChoice = 0;
      g.playerChar = {0, 2};
      g.vsComputer = 1;
      changeMusic(g, "C_Select.qzm", 1);
      grpl2(g, picture("stage1.qzj"));
      g.scriptStep = 0;
      キャラクター選択後(g);
      break;
    default: break;
  }
}

void イベント_棄権する(GameState& g) {
  const int step = g.scriptStep;
  if (rowsWithCuts(g, step, 2, 31, 3, 2, 1, kForfeitCuts)) return;
  if (rowsWithCuts(g, step, 33, 64, 33, 2, 16, kForfeitCuts)) return;
  switch (step) {
    case 1:
      メッセージウインドゥ出現(g);
      grpl2(g, picture("gambler20.qzj"));
      Message(g, 2, 0);
      g.scriptStep = 2;
      break;
    case 32: g.scriptStep = 100; break;
    case 100:
    case 101:
    case 102: waitHideClose(g, step, 100); break;
    case 103:
      changeMusic(g, "lose1.qzm", 1);
      grpl(g, picture("palacefl4.qzj"));
      画面エフェクト初期(g, 1);
      g.scriptStep = 104;
      break;
    case 104: 画面エフェクト処理(g); break;
    case 105:
      メッセージウインドゥ出現(g);
      g.scriptStep = 33;
      break;
    case 65:
      Message(g, 2, 46);
      changeMusic(g, "gameover.qzm", 0);
      g.scriptStep = 66;
      break;
    case 66: keyOrMusicEnd(g, 67); break;
    case 67: メッセージウインドゥ消去(g); break;
    case 68: 画面エフェクト処理(g); break;
    case 69:
      総合(g, 0);
      evttr2(g, 2);
      break;
    default: break;
  }
}
