// The challenge: up to the top floor and the master, taking the duel, forfeiting (the
// challenge's scene and the loss's).
#include "menus/menu_texts.h"
#include "menus/menus.h"
#include "scenario/events.h"
#include "scenario/steps.h"

using namespace steps;

namespace {

// The challenge ends in the choice between the duel and a forfeit; the first time, the game
// remembers that it was seen.
void offerTheDuel(GameState& g) {
  // Only the first pass sets the flag and writes the settings file; a later challenge leaves both
  // as they are, and the duel-or-forfeit choice follows either way.
  if (g.settings.challengeSeen == kChallengeNotSeen) {
    g.settings.challengeSeen = kChallengeSeen;
    設定ファイル書き込み(g);
  }
  選択肢準備(g, menu_texts::kChallengeAnswer, kChoiceDuelOrForfeit);
}

// Each entry ties a row of the challenge scene to what changes when it shows: a picture, or, where
// the picture is null, a .qzm file, the kind changeMusic plays. A picture may come back, as
// gambler10.qzj does at rows 18, 22, 36, 43 and 47.
constexpr RowCut kChallengeCuts[] = {
    {2, nullptr, "palace2.qzm"}, {5, nullptr, "palacetop.qzm"}, {8, nullptr, "gambler.qzm"}, {9, "gambler2.qzj"},
    {12, "gambler3.qzj"},        {13, "gambler4.qzj"},          {14, "gambler5.qzj"},        {15, "gambler6.qzj"},
    {16, "gambler7.qzj"},        {17, "gambler8.qzj"},          {18, "gambler10.qzj"},       {19, "gambler13.qzj"},
    {20, "gambler11.qzj"},       {21, "gambler12.qzj"},         {22, "gambler10.qzj"},       {23, "gambler3.qzj"},
    {28, "gambler13.qzj"},       {31, "gambler14.qzj"},         {34, "gambler13.qzj"},       {36, "gambler10.qzj"},
    {37, "gambler13.qzj"},       {39, "gambler17.qzj"},         {40, "gambler18.qzj"},       {41, "gambler14.qzj"},
    {43, "gambler10.qzj"},       {45, "gambler19.qzj"},         {47, "gambler10.qzj"},       {48, "gambler15.qzj"},
    {51, "gambler16.qzj"},
};
// Each turn sends the sequence at its row to the scene change of that label, which resumes at the
// next row: row 3 goes to "black", which goes on with row 4.
constexpr Turn kChallengeTurns[] = {{3, "black"}, {4, "top floor"}, {7, "gambler"}};

// Numbered on in the same challenge scene, after the 51 rows the challenge itself shows.
constexpr RowCut kAcceptCuts[] = {
    {52, "gambler3.qzj"}, {54, "gambler15.qzj"}, {59, "gambler2.qzj"}, {61, "gambler15.qzj"}, {71, "gambler2.qzj"},
};

// Numbered in the loss scene from its row 0; row 15 has both a cut and a turn.
constexpr RowCut kForfeitCuts[] = {
    {0, "gambler20.qzj"},  {2, "gambler21.qzj"},   {4, "gambler22.qzj"},  {6, "gambler10.qzj"},  {7, "gambler24.qzj"},
    {8, "gambler25.qzj"},  {9, "gambler10.qzj"},   {12, "gambler23.qzj"}, {14, "gambler10.qzj"}, {15, "gambler23.qzj"},
    {18, "palacefl5.qzj"}, {19, "palacefl6.qzj"},  {22, "palacefl7.qzj"}, {26, "palacefl8.qzj"}, {29, "palacefl3.qzj"},
    {30, "palacefl9.qzj"}, {31, "palacefl10.qzj"},
};
constexpr Turn kForfeitTurns[] = {{15, "way home"}};

}  // namespace

// Row 0 shows with no picture and the music stopped, then the jump to "palace" puts up its picture
// and resumes at row 1; after row 51 the game goes to offerTheDuel. The sequence is built on the
// first call and returned as it is after.
const Sequence& イベント_対決前1() {
  static const Sequence s("challenge",
                          {
                              act({loadPicture(""), stopMusic(), showWindow(), row(kSceneChallenge, 0)}),
                              jump("palace"),
                              rows(kSceneChallenge, 1, 51, kChallengeCuts, kChallengeTurns),
                              handOver(offerTheDuel),

                              sceneChange("palace", rowLabel(1), {.picture = "palacein1.qzj", .stopSound = true}),
                              sceneChange("black", rowLabel(4), {""}),  // black for row 4
                              sceneChange("top floor", rowLabel(5), {.picture = "palacetop1.qzj", .atOnce = true}),
                              sceneChange("gambler", rowLabel(8), {"gambler1.qzj"}),
                          });
  return s;
}

const Sequence& イベント_勝負する() {
  static const Sequence s(
      "accept", {
                    withWindow(rows(kSceneChallenge, 52, 73, kAcceptCuts)),
                    // Rule selection opens over the stage; the closing box the window armed never runs.
                    act({hideWindow(), changeMusic("C_Select.qzm"), cut("stage1.qzj")}, handOver(toStoryRules)),
                });
  return s;
}

const Sequence& イベント_棄権する() {
  // Row 15 turns to "way home" for its picture and music from row 16; row 46 comes last, with
  // gameover.qzm, and then toMenu.
  static const Sequence s("forfeit",
                          {
                              withWindow(rows(kSceneLoss, 0, 31, kForfeitCuts, kForfeitTurns)),
                              lastRow(kSceneLoss, 46, "gameover.qzm", toMenu),
                              sceneChange("way home", rowLabel(16), {.picture = "palacefl4.qzj", .music = "lose1.qzm"}),
                          });
  return s;
}
