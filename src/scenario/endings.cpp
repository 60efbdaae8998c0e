// The endings: the brother's defeat (scene 2) and his victory (scene 3), short or long.
#include "frame/ids.h"
#include "scenario/events.h"
#include "scenario/steps.h"

using namespace steps;

namespace {

// Pictures and pieces the steps below name directly; the tables name the rest.
constexpr const char* kGamblerShocked = "gambler10.qzj";
constexpr const char* kGamblerRising = "gambler26.qzj";
constexpr const char* kForfeiture = "forfeiture.qzj";
constexpr const char* kGameOverMusic = "gameover.qzm";
constexpr const char* kClearMusic = "clear.qzm";
constexpr const char* kNamed[] = {kGamblerShocked, kGamblerRising, kForfeiture, kGameOverMusic, kClearMusic};

// The defeat: rows 32..45 of scene 2 from step 3, one piece over black.
constexpr Jump kDefeatJumps[] = {{8, 100}, {10, 104}};

constexpr SceneChange kDefeatChanges[] = {
    {.base = 100, .picture = nullptr, .back = 9, .stopMusic = true},  // row 35 over black, in silence
    {.base = 104, .picture = "forfeiture.qzj", .back = 11, .atOnce = true},
};

constexpr Cut kDefeatCuts[] = {
    {3, nullptr, "fear.qzm"},   {5, "gambler24.qzj"},    {7, "gambler25.qzj"},
    {11, nullptr, "lose2.qzm"}, {27, "forfeiture2.qzj"},
};

constexpr RowRun kDefeatRows[] = {{3, 30, 2, 32}};
constexpr Script kDefeat{
    .windowAt = 3, .jumps = kDefeatJumps, .changes = kDefeatChanges, .runs = kDefeatRows, .cuts = kDefeatCuts};

// The victory: rows 0..2 from step 3; the standard rule's rows 13..21 from step 9; the double
// rule's rows 3..12 from step 27 and 22..48 from step 47.
constexpr Jump kVictoryJumps[] = {
    {22, 120}, {26, 134}, {30, 140}, {60, 150},  {62, 160},  {64, 170},
    {66, 180}, {68, 190}, {88, 200}, {103, 130}, {132, 104},
};

constexpr SceneChange kVictoryChanges[] = {
    {120, "palacefl11.qzj", 23},
    {140, "vault1.qzj", 31},
    // Into the temple the music stops as the picture loads; the temple's own starts with the window.
    {.base = 150, .picture = "temple1.qzj", .back = 61, .music = "temple_n.qzm", .stopMusic = true},
    {160, "temple2.qzj", 63},
    {170, "temple3.qzj", 65},
    {180, "final1.qzj", 67},
    {190, "final2.qzj", 69},
    {.base = 200, .picture = "palacefl12.qzj", .back = 89, .stopMusic = true},
};

constexpr Cut kVictoryCuts[] = {
    {3, nullptr, "gambler.qzm"},
    {7, "gambler27.qzj"},
    {13, "gambler28.qzj"},  // standard rule
    {27, "gambler28.qzj"},
    {33, "vault2.qzj"},
    {37, "vault3.qzj"},
    {41, "vault4.qzj"},
    {43, "vault5.qzj"},
    {45, "vault6.qzj"},
    {47, "vault7.qzj"},
    {55, "vault8.qzj"},
    {71, "final3.qzj"},
    {75, "final4.qzj", "reward.qzm"},
    {77, "final5.qzj"},
    {79, "final4.qzj"},
    {91, "palacefl13.qzj"},
    {93, "palacefl14.qzj"},
    {95, "palacefl11.qzj", "ending1.qzm"},
};

constexpr RowRun kVictoryRows[] = {{3, 8, 3, 0}, {9, 25, 3, 13}, {27, 46, 3, 3}, {47, 100, 3, 22}};
constexpr Script kVictory{
    .windowAt = 3, .jumps = kVictoryJumps, .changes = kVictoryChanges, .runs = kVictoryRows, .cuts = kVictoryCuts};

}  // namespace

Media steps::endingsMedia() { return {{kDefeatCuts, kVictoryCuts}, {kDefeatChanges, kVictoryChanges}, kNamed}; }

void イベント_悠斗敗北(GameState& g) {
  const int step = g.scriptStep;
  if (play(g, step, kDefeat)) return;
  if (lastRow(g, step, 31, 2, 46, kGameOverMusic, [&] { evttr2(g, kTransitionToMenu); })) return;
  switch (step) {
    case 1:
      メッセージウインドゥ消去(g);
      openPicture(g, kGamblerShocked, 2);
      break;
    case 2: 画面エフェクト処理(g); break;
    default: break;
  }
}

void イベント_悠斗勝利(GameState& g) {
  const int step = g.scriptStep;
  if (step == 9 && g.ruleSet == kRuleDouble) {
    g.scriptStep = 27;
    return;
  }
  if (play(g, step, kVictory)) return;
  // The standard rule ends here.
  if (step == 134) {
    kwtt(g);
    return;
  }
  if (lastRow(g, step, 135, 3, 49, kClearMusic, [&] { evttr2(g, kTransitionToMenu); })) return;
  switch (step) {
    case 1: openPicture(g, kGamblerRising, 2); break;
    case 2: 画面エフェクト処理(g); break;
    // The double rule ends here, and the staff roll follows.
    case 101:
      changeMusic(g, kClearMusic, kPlayOnce);
      Message(g, 3, 49);
      g.scriptStep = 102;
      break;
    case 102: keyOrMusicEnd(g, 103); break;
    case 130: メッセージウインドゥ消去(g); break;
    case 131: 画面エフェクト処理(g); break;
    case 104:
      if (g.gameCleared == 0) {
        g.gameCleared = 1;
        設定ファイル書き込み(g);
      }
      総合(g, kModeIdle);
      evttr2(g, kTransitionToStaffRoll);
      break;
    default: break;
  }
}
