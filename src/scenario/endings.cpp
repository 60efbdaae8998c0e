// The endings: the brother's defeat (scene 2) and his victory (scene 3), short or long.
#include "scenario/events.h"
#include "scenario/steps.h"

using namespace steps;

namespace {

// Every step of the endings names its next step; it is set after the step's operations.
void line(GameState& g, int scene, int row, int next) {
  Message(g, scene, row);
  g.scriptStep = next;
}

void cut(GameState& g, const char* name, int scene, int row, int next) {
  grpl2(g, picture(name));
  line(g, scene, row, next);
}

// Even steps wait for a key, odd steps show the next row, from `firstRowStep` on.
bool waitsAndRows(GameState& g, int step, int lo, int hi, int firstRowStep, int scene, int firstRow) {
  if (step < lo || step > hi) return false;
  if ((step - firstRowStep) % 2 != 0)
    kwtt(g);
  else
    line(g, scene, firstRow + (step - firstRowStep) / 2, step + 1);
  return true;
}

}  // namespace

void イベント_悠斗敗北(GameState& g) {
  const int step = g.scriptStep;
  if (waitsAndRows(g, step, 12, 26, 13, 2, 37)) return;
  switch (step) {
    case 1:
      メッセージウインドゥ消去(g);
      grpl(g, picture("gambler10.qzj"));
      画面エフェクト初期(g, 1);
      g.scriptStep = 2;
      break;
    case 2: 画面エフェクト処理(g); break;
    case 3:
      changeMusic(g, "fear.qzm", 1);
      メッセージウインドゥ出現(g);
      line(g, 2, 32, 4);
      break;
    case 4: kwtt(g); break;
    case 5: cut(g, "gambler24.qzj", 2, 33, 6); break;
    case 6: kwtt(g); break;
    case 7: cut(g, "gambler25.qzj", 2, 34, 8); break;
    case 8: g.scriptStep = 100; break;
    case 100: kwtt(g); break;
    case 101: メッセージウインドゥ消去(g); break;
    case 102: 画面エフェクト処理(g); break;
    case 103:
      メッセージウインドゥ出現(g);
      midistop(g);
      g.scriptStep = 9;
      break;
    case 9: line(g, 2, 35, 10); break;  // over the black screen
    case 10: g.scriptStep = 104; break;
    case 104: kwtt(g); break;
    case 105:
      メッセージウインドゥ消去(g);
      grpl(g, picture("forfeiture.qzj"));
      画面エフェクト初期(g, 1);
      g.scriptStep = 106;
      break;
    case 106: 画面エフェクト処理(g); break;
    case 107:
      メッセージウインドゥ出現(g);
      g.scriptStep = 11;
      break;
    case 11:
      Midiplay(g, music("lose2.qzm"), 1);
      line(g, 2, 36, 12);
      break;
    case 27: cut(g, "forfeiture2.qzj", 2, 44, 28); break;
    case 28: kwtt(g); break;
    case 29: line(g, 2, 45, 30); break;
    case 30: kwtt(g); break;
    case 31:
      line(g, 2, 46, 32);
      changeMusic(g, "gameover.qzm", 0);
      break;
    case 32: keyOrMusicEnd(g, 33); break;
    case 33: メッセージウインドゥ消去(g); break;
    case 34: 画面エフェクト処理(g); break;
    case 35:
      総合(g, 0);
      evttr2(g, 2);
      break;
    default: break;
  }
}

namespace {

// The scene changes of the victory, each after a key: label, picture, where they lead back.
struct VictoryChange {
  int base;
  const char* picture;
  int back;
};

constexpr VictoryChange kVictoryChanges[] = {
    {120, "palacefl11.qzj", 23}, {140, "vault1.qzj", 31},  {160, "temple2.qzj", 63},
    {170, "temple3.qzj", 65},    {180, "final1.qzj", 67},  {190, "final2.qzj", 69},
};

}  // namespace

void イベント_悠斗勝利(GameState& g) {
  const int step = g.scriptStep;
  for (const VictoryChange& c : kVictoryChanges)
    if (sceneChange(g, step, c.base, c.picture, c.back)) return;
  // Into the temple the music stops as the picture loads; the temple's own starts with the window.
  if (sceneChange(
          g, step, 150, "temple1.qzj", 61, [&] { midistop(g); }, [&] { Midiplay(g, music("temple_n.qzm"), 1); }))
    return;
  if (sceneChange(g, step, 200, "palacefl12.qzj", 89, [&] { midistop(g); }, [] {})) return;
  if (waitsAndRows(g, step, 14, 21, 15, 3, 16) || waitsAndRows(g, step, 48, 54, 49, 3, 23) ||
      waitsAndRows(g, step, 56, 59, 57, 3, 27) || waitsAndRows(g, step, 80, 87, 81, 3, 39) ||
      waitsAndRows(g, step, 96, 100, 97, 3, 47))
    return;
  switch (step) {
    // Common beginning.
    case 1:
      grpl(g, picture("gambler26.qzj"));
      画面エフェクト初期(g, 1);
      g.scriptStep = 2;
      break;
    case 2: 画面エフェクト処理(g); break;
    case 3:
      changeMusic(g, "gambler.qzm", 1);
      メッセージウインドゥ出現(g);
      line(g, 3, 0, 4);
      break;
    case 4: kwtt(g); break;
    case 5: line(g, 3, 1, 6); break;
    case 6: kwtt(g); break;
    case 7: cut(g, "gambler27.qzj", 3, 2, 8); break;
    case 8: kwtt(g); break;
    case 9:
      if (g.ruleSet == 1)
        g.scriptStep = 27;
      else
        line(g, 3, 13, 10);
      break;

    // Short branch: the standard rule.
    case 10: kwtt(g); break;
    case 11: line(g, 3, 14, 12); break;
    case 12: kwtt(g); break;
    case 13: cut(g, "gambler28.qzj", 3, 15, 14); break;
    case 22: g.scriptStep = 120; break;
    case 23: line(g, 3, 20, 24); break;
    case 24: kwtt(g); break;
    case 25: line(g, 3, 21, 26); break;
    case 26: g.scriptStep = 134; break;
    case 134: kwtt(g); break;
    case 135:
      changeMusic(g, "clear.qzm", 0);
      line(g, 3, 49, 136);
      break;
    case 136: keyOrMusicEnd(g, 137); break;
    case 137: メッセージウインドゥ消去(g); break;
    case 138: 画面エフェクト処理(g); break;
    case 139:
      総合(g, 0);
      evttr2(g, 2);
      break;

    // Long branch: the double rule.
    case 27: cut(g, "gambler28.qzj", 3, 3, 28); break;
    case 28: kwtt(g); break;
    case 29: line(g, 3, 4, 30); break;
    case 30: g.scriptStep = 140; break;
    case 31: line(g, 3, 5, 32); break;
    case 32: kwtt(g); break;
    case 33: cut(g, "vault2.qzj", 3, 6, 34); break;
    case 34: kwtt(g); break;
    case 35: line(g, 3, 7, 36); break;
    case 36: kwtt(g); break;
    case 37: cut(g, "vault3.qzj", 3, 8, 38); break;
    case 38: kwtt(g); break;
    case 39: line(g, 3, 9, 40); break;
    case 40: kwtt(g); break;
    case 41: cut(g, "vault4.qzj", 3, 10, 42); break;
    case 42: kwtt(g); break;
    case 43: cut(g, "vault5.qzj", 3, 11, 44); break;
    case 44: kwtt(g); break;
    case 45: cut(g, "vault6.qzj", 3, 12, 46); break;
    case 46: kwtt(g); break;
    case 47: cut(g, "vault7.qzj", 3, 22, 48); break;
    case 55: cut(g, "vault8.qzj", 3, 26, 56); break;
    case 60: g.scriptStep = 150; break;
    case 61: line(g, 3, 29, 62); break;
    case 62: g.scriptStep = 160; break;
    case 63: line(g, 3, 30, 64); break;
    case 64: g.scriptStep = 170; break;
    case 65: line(g, 3, 31, 66); break;
    case 66: g.scriptStep = 180; break;
    case 67: line(g, 3, 32, 68); break;
    case 68: g.scriptStep = 190; break;
    case 69: line(g, 3, 33, 70); break;
    case 70: kwtt(g); break;
    case 71: cut(g, "final3.qzj", 3, 34, 72); break;
    case 72: kwtt(g); break;
    case 73: line(g, 3, 35, 74); break;
    case 74: kwtt(g); break;
    case 75:
      changeMusic(g, "reward.qzm", 1);
      cut(g, "final4.qzj", 3, 36, 76);
      break;
    case 76: kwtt(g); break;
    case 77: cut(g, "final5.qzj", 3, 37, 78); break;
    case 78: kwtt(g); break;
    case 79: cut(g, "final4.qzj", 3, 38, 80); break;
    case 88: g.scriptStep = 200; break;
    case 89: line(g, 3, 43, 90); break;
    case 90: kwtt(g); break;
    case 91: cut(g, "palacefl13.qzj", 3, 44, 92); break;
    case 92: kwtt(g); break;
    case 93: cut(g, "palacefl14.qzj", 3, 45, 94); break;
    case 94: kwtt(g); break;
    case 95:
      Midiplay(g, music("ending1.qzm"), 1);
      cut(g, "palacefl11.qzj", 3, 46, 96);
      break;
    case 101:
      changeMusic(g, "clear.qzm", 0);
      line(g, 3, 49, 102);
      break;
    case 102: keyOrMusicEnd(g, 103); break;
    case 103: g.scriptStep = 130; break;
    case 130: メッセージウインドゥ消去(g); break;
    case 131: 画面エフェクト処理(g); break;
    case 132: g.scriptStep = 104; break;
    case 104:
      if (g.gameCleared == 0) {
        g.gameCleared = 1;
        設定ファイル書き込み(g);
      }
      総合(g, 0);
      evttr2(g, 4);
      break;
    default: break;
  }
}
