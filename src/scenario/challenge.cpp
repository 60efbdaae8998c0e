// The challenge: up to the top floor and the master (scene 1), taking the duel, forfeiting (scene 2).
#include "frame/ids.h"
#include "menus/menu_texts.h"
#include "menus/menus.h"
#include "scenario/events.h"
#include "scenario/steps.h"

using namespace steps;

namespace {

// Pictures and pieces the steps below name directly; the tables name the rest.
constexpr const char* kSelectMusic = "C_Select.qzm";
constexpr const char* kStage = "stage1.qzj";
constexpr const char* kGameOverMusic = "gameover.qzm";
constexpr const char* kNamed[] = {kSelectMusic, kStage, kGameOverMusic};

// The challenge is one run of rows from step 3 (row 1) to step 104 (row 51), turning aside
// into its scene changes.
constexpr Jump kChallengeJumps[] = {{2, 201}, {8, 207}, {10, 211}, {16, 215}};

constexpr SceneChange kChallengeChanges[] = {
    {.base = 201, .picture = "palacein1.qzj", .back = 3, .stopSound = true},
    {207, "", 9},  // black for row 4
    {.base = 211, .picture = "palacetop1.qzj", .back = 11, .atOnce = true},
    {215, "gambler1.qzj", 17},
};

constexpr Cut kChallengeCuts[] = {
    {5, nullptr, "palace2.qzm"}, {11, nullptr, "palacetop.qzm"}, {17, nullptr, "gambler.qzm"}, {19, "gambler2.qzj"},
    {25, "gambler3.qzj"},        {27, "gambler4.qzj"},           {29, "gambler5.qzj"},         {31, "gambler6.qzj"},
    {33, "gambler7.qzj"},        {35, "gambler8.qzj"},           {37, "gambler10.qzj"},        {39, "gambler13.qzj"},
    {41, "gambler11.qzj"},       {43, "gambler12.qzj"},          {45, "gambler10.qzj"},        {47, "gambler3.qzj"},
    {57, "gambler13.qzj"},       {63, "gambler14.qzj"},          {69, "gambler13.qzj"},        {73, "gambler10.qzj"},
    {75, "gambler13.qzj"},       {79, "gambler17.qzj"},          {81, "gambler18.qzj"},        {83, "gambler14.qzj"},
    {87, "gambler10.qzj"},       {91, "gambler19.qzj"},          {95, "gambler10.qzj"},        {97, "gambler15.qzj"},
    {103, "gambler16.qzj"},
};

constexpr RowRun kChallengeRows[] = {{3, 104, 1, 1}};
constexpr Script kChallenge{
    .jumps = kChallengeJumps, .changes = kChallengeChanges, .runs = kChallengeRows, .cuts = kChallengeCuts};

// Rows 52..73 from step 1.
constexpr Cut kAcceptCuts[] = {
    {1, "gambler3.qzj"}, {5, "gambler15.qzj"}, {15, "gambler2.qzj"}, {19, "gambler15.qzj"}, {39, "gambler2.qzj"},
};

constexpr RowRun kAcceptRows[] = {{1, 44, 1, 52}};
constexpr Script kAccept{.windowAt = 1, .runs = kAcceptRows, .cuts = kAcceptCuts};

// Rows 0..31 of scene 2 from step 1, then the long way home.
constexpr Jump kForfeitJumps[] = {{32, 100}};

constexpr SceneChange kForfeitChanges[] = {
    {.base = 100, .picture = "palacefl4.qzj", .back = 33, .music = "lose1.qzm"},
};

constexpr Cut kForfeitCuts[] = {
    {1, "gambler20.qzj"},  {5, "gambler21.qzj"},   {9, "gambler22.qzj"},  {13, "gambler10.qzj"}, {15, "gambler24.qzj"},
    {17, "gambler25.qzj"}, {19, "gambler10.qzj"},  {25, "gambler23.qzj"}, {29, "gambler10.qzj"}, {31, "gambler23.qzj"},
    {37, "palacefl5.qzj"}, {39, "palacefl6.qzj"},  {45, "palacefl7.qzj"}, {53, "palacefl8.qzj"}, {59, "palacefl3.qzj"},
    {61, "palacefl9.qzj"}, {63, "palacefl10.qzj"},
};

constexpr RowRun kForfeitRows[] = {{1, 64, 2, 0}};
constexpr Script kForfeit{
    .windowAt = 1, .jumps = kForfeitJumps, .changes = kForfeitChanges, .runs = kForfeitRows, .cuts = kForfeitCuts};

}  // namespace

Media steps::challengeMedia() {
  return {{kChallengeCuts, kAcceptCuts, kForfeitCuts}, {kChallengeChanges, kForfeitChanges}, kNamed};
}

void イベント_対決前1(GameState& g) {
  const int step = g.scriptStep;
  if (play(g, step, kChallenge)) return;
  switch (step) {
    case 1:
      grpl(g, "");
      midistop(g);
      メッセージウインドゥ出現(g);
      Message(g, 1, 0);
      g.scriptStep = 2;
      break;
    case 105:
      if (g.challengeSeen == 0) {
        g.challengeSeen = 1;
        設定ファイル書き込み(g);
      }
      総合(g, kModeIdle);
      選択肢準備(g, 5, 2, kChoiceDuelOrForfeit, menu_texts::kChallengeAnswer);
      break;
    default: break;
  }
}

void イベント_勝負する(GameState& g) {
  const int step = g.scriptStep;
  if (play(g, step, kAccept)) return;
  if (step == 45) {
    // The closing box this arms is never run: the rule screen opens over the stage.
    メッセージウインドゥ消去(g);
    総合(g, kModeIdle);
    g.menuChoice = kMenuStory;
    g.playerChar = {0, 2};
    g.vsComputer = 1;
    changeMusic(g, kSelectMusic, kLoop);
    grpl2(g, picture(kStage));
    g.scriptStep = 0;
    キャラクター選択後(g);
  }
}

void イベント_棄権する(GameState& g) {
  const int step = g.scriptStep;
  if (play(g, step, kForfeit)) return;
  lastRow(g, step, 65, 2, 46, kGameOverMusic, [&] { evttr2(g, kTransitionToMenu); });
}
