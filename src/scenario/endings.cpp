// The endings: the brother's defeat (the loss's scene) and his victory (the victory's), short or long.
#include "scenario/events.h"
#include "scenario/steps.h"

using namespace steps;

namespace {

// The double rule's ending clears the game (remembered once) and the staff roll follows.
void toStaffRoll(GameState& g) {
  if (g.settings.gameCleared == kGameNotCleared) {
    g.settings.gameCleared = kGameCleared;
    設定ファイル書き込み(g);
  }
  evttr2(g, kTransitionToStaffRoll);
}

constexpr RowCut kDefeatCuts[] = {
    {32, nullptr, "fear.qzm"},  {33, "gambler24.qzj"},   {34, "gambler25.qzj"},
    {36, nullptr, "lose2.qzm"}, {44, "forfeiture2.qzj"},
};
constexpr Turn kDefeatTurns[] = {{34, "silence"}, {35, "forfeiture"}};

constexpr RowCut kVictoryCuts[] = {{0, nullptr, "gambler.qzm"}, {2, "gambler27.qzj"}};
constexpr RowCut kStandardCuts[] = {{15, "gambler28.qzj"}};
constexpr Turn kStandardTurns[] = {{19, "palace floor"}, {21, "standard end"}};
constexpr RowCut kVaultCuts[] = {
    {3, "gambler28.qzj"}, {6, "vault2.qzj"},  {8, "vault3.qzj"},
    {10, "vault4.qzj"},   {11, "vault5.qzj"}, {12, "vault6.qzj"},
};
constexpr Turn kVaultTurns[] = {{4, "vault"}};
constexpr RowCut kTempleCuts[] = {
    {22, "vault7.qzj"},
    {26, "vault8.qzj"},
    {34, "final3.qzj"},
    {36, "final4.qzj", "reward.qzm"},
    {37, "final5.qzj"},
    {38, "final4.qzj"},
    {44, "palacefl13.qzj"},
    {45, "palacefl14.qzj"},
    {46, "palacefl11.qzj", "ending1.qzm"},
};
constexpr Turn kTempleTurns[] = {{28, "temple"}, {29, "temple 2"}, {30, "temple 3"},
                                 {31, "final"},  {32, "final 2"},  {42, "way out"}};

}  // namespace

const Sequence& イベント_悠斗敗北() {
  static const Sequence s("defeat",
                          {
                              act({hideWindow(), openPicture("gambler10.qzj")}),
                              effect(),
                              withWindow(rows(kSceneLoss, 32, 45, kDefeatCuts, kDefeatTurns)),
                              lastRow(kSceneLoss, 46, "gameover.qzm", toMenu),

                              // Row 35 over black, in silence.
                              sceneChange("silence", rowLabel(35), {.picture = nullptr, .stopMusic = true}),
                              sceneChange("forfeiture", rowLabel(36), {.picture = "forfeiture.qzj", .atOnce = true}),
                          });
  return s;
}

// Rows 0..2; the standard rule's rows 13..21; the double rule's rows 3..12 and 22..48, the
// long way through the vault and the temple to the staff roll.
const Sequence& イベント_悠斗勝利() {
  static const Sequence s(
      "victory",
      {
          act({openPicture("gambler26.qzj")}),
          effect(),
          withWindow(rows(kSceneVictory, 0, 2, kVictoryCuts)),
          // After row 2 the standard rule goes on with row 13 at once; the double rule turns to row 3.
          byRule(act({row(kSceneVictory, 13)}), jump(rowLabel(3))),
          waitKey(),
          rows(kSceneVictory, 14, 21, kStandardCuts, kStandardTurns),
          named("standard end", waitKey()),
          lastRow(kSceneVictory, 49, "clear.qzm", toMenu),

          rows(kSceneVictory, 3, 12, kVaultCuts, kVaultTurns),
          rows(kSceneVictory, 22, 48, kTempleCuts, kTempleTurns),
          act({changeMusic("clear.qzm", kPlayOnce), row(kSceneVictory, 49)}),
          keyOrMusicEnd(),
          // Each jump takes its tick, here as everywhere.
          jump("cleared"),
          named("cleared", act({hideWindow()})),
          effect(),
          jump("to the staff roll"),
          named("to the staff roll", handOver(toStaffRoll)),

          sceneChange("palace floor", rowLabel(20), {"palacefl11.qzj"}),
          sceneChange("vault", rowLabel(5), {"vault1.qzj"}),
          // Into the temple the music stops as the picture loads; the temple's own starts with the window.
          sceneChange("temple", rowLabel(29), {.picture = "temple1.qzj", .music = "temple_n.qzm", .stopMusic = true}),
          sceneChange("temple 2", rowLabel(30), {"temple2.qzj"}),
          sceneChange("temple 3", rowLabel(31), {"temple3.qzj"}),
          sceneChange("final", rowLabel(32), {"final1.qzj"}),
          sceneChange("final 2", rowLabel(33), {"final2.qzj"}),
          sceneChange("way out", rowLabel(43), {.picture = "palacefl12.qzj", .stopMusic = true}),
      });
  return s;
}
