// The two screens before a duel: character selection, then rule selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel_view.h"
#include "menus/menus.h"

using duel_testing::DuelGame;
using duel_testing::showsCell;
using duel_testing::uncovered;
using Sounds = std::vector<std::string>;

namespace {

int vk(char key) {
  switch (key) {
    case 'L': return platform::VK_LEFT;
    case 'R': return platform::VK_RIGHT;
    case 'U': return platform::VK_UP;
    case 'D': return platform::VK_DOWN;
    case 'E': return platform::VK_RETURN;
    default: return 'A';
  }
}

std::string lastSound(DuelGame& d) {
  const Sounds s = d.sounds();
  return s.empty() ? "" : s.back();
}

// Character screen: each face '-' hidden, 'n' shown, 'H' highlighted; then the prompt row.
// Hidden panels are told by their flag, since the rule panels may lie over their places.
std::string characterScreen(DuelGame& d) {
  const GameState& g = d.g;
  const Surface shot = d.t.host.capture();
  std::string s;
  for (int i = 0; i < 3; ++i) {
    const Surface& face = *g.charFaceSurfaces[0][i];
    char c = '?';
    if (!face.visible) c = '-';
    if (showsCell(shot, face, g.s.Face_M, 0, 96 * i)) c = 'n';
    if (showsCell(shot, face, g.s.Face_M, 0, 96 * i, true)) c = 'H';
    s += c;
  }
  s += ' ';
  char prompt = g.s.C_SelectW.visible ? '?' : '-';
  for (int r = 0; r < 3; ++r)
    if (showsCell(shot, g.s.C_SelectW, g.s.C_SelectWM, 0, 48 * r)) prompt = char('0' + r);
  s += prompt;
  const bool title = showsCell(shot, g.s.C_selectT, g.s.C_SelectTM, 0, 0);
  if (title != g.s.C_selectT.visible) s += " title?";
  return s;
}

// Rule screen: each panel '-' hidden, 'n' shown, 'H' highlighted.
std::string ruleScreen(DuelGame& d) {
  const GameState& g = d.g;
  const Surface shot = d.t.host.capture();
  std::string s;
  for (int i = 0; i < 2; ++i) {
    const Surface& panel = *g.ruleSurfaces[i];
    char c = '?';
    if (uncovered(shot, g.platform.window.layer, panel)) c = '-';
    if (showsCell(shot, panel, g.s.R_SelectM, 256 * i, 0)) c = 'n';
    if (showsCell(shot, panel, g.s.R_SelectM, 256 * i, 0, true)) c = 'H';
    s += c;
  }
  return s;
}

// What the transition before the character screen does at its last step.
void openCharacterScreen(GameState& g, bool vsComputer) {
  g.menus.vsComputer = vsComputer;
  キャラクター選択画面出現(g);
  g.selectScreen = kScreenCharacters;
  アイテム一覧(g);
  選択中のプレイヤー切り替え(g);
  総合(g, kModeSelecting);
}

}  // namespace

TEST(CharacterSelection, LeftAndRightMoveTheHighlightAndStopAtTheEnds) {
  struct Step {
    char key;
    const char* screen;
    const char* sound;
  } steps[] = {{'L', "Hnn 0", ""}, {'U', "Hnn 0", ""},           {'D', "Hnn 0", ""},
               {'x', "Hnn 0", ""}, {'R', "nHn 0", "select.wav"}, {'R', "nnH 0", "select.wav"},
               {'R', "nnH 0", ""}, {'L', "nHn 0", "select.wav"}, {'L', "Hnn 0", "select.wav"}};
  DuelGame d;
  openCharacterScreen(d.g, 0);
  d.sounds();
  EXPECT_EQ(characterScreen(d), "Hnn 0");
  for (const Step& s : steps) {
    d.t.key(vk(s.key));
    EXPECT_EQ(characterScreen(d), s.screen) << "after " << s.key;
    EXPECT_EQ(d.sounds(), s.sound[0] ? Sounds{s.sound} : Sounds{}) << "after " << s.key;
  }
  EXPECT_EQ(d.g.menus.chooser, kPlayer1);
}

TEST(CharacterSelection, TwoChoicesThenTheRuleScreen) {
  struct Case {
    bool vsComputer;
    const char* first;   // keys up to and including player 1's Return
    const char* second;  // the keys of the second choice
    std::array<Character, 2> chars;
    const char* between;  // the screen between the two choices
  } cases[] = {
      {false, "RE", "E", {kCharSister, kCharMaster}, "nnH 1"},
      {true, "RE", "LE", {kCharSister, kCharSister}, "nnH 2"},
      {false, "RRE", "E", {kCharMaster, kCharMaster}, "nnH 1"},
      {true, "E", "LLE", {kCharBrother, kCharBrother}, "nnH 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second);
    DuelGame d;
    GameState& g = d.g;
    openCharacterScreen(g, c.vsComputer);
    for (const char* k = c.first; *k; ++k) d.t.key(vk(*k));
    EXPECT_EQ(lastSound(d), "Decision.wav");
    EXPECT_EQ(g.menus.chooser, kPlayer2);
    EXPECT_EQ(characterScreen(d), c.between) << "the second chooser starts on the master";
    EXPECT_EQ(g.gameMode, kModeSelecting);
    EXPECT_EQ(g.selectScreen, kScreenCharacters);

    for (const char* k = c.second; *k; ++k) d.t.key(vk(*k));
    EXPECT_EQ(g.menus.playerChar, c.chars);
    EXPECT_EQ(lastSound(d), "Decision.wav");
    // In the same tick: the faces go and the rule screen opens on the standard rule.
    EXPECT_EQ(characterScreen(d), "--- -");
    EXPECT_EQ(ruleScreen(d), "Hn");
    EXPECT_EQ(g.selectScreen, kScreenRules);
    EXPECT_EQ(g.gameMode, kModeSelecting);
    EXPECT_EQ(g.menus.ruleSet, kRuleStandard);
  }
}

TEST(RuleSelection, LeftAndRightChooseTheRuleAndStopAtTheEnds) {
  struct Step {
    char key;
    const char* screen;
    const char* sound;
    Rule ruleSet;
  } steps[] = {
      {'L', "Hn", "", kRuleStandard},           {'U', "Hn", "", kRuleStandard},        {'D', "Hn", "", kRuleStandard},
      {'R', "nH", "select.wav", kRuleDouble},   {'R', "nH", "", kRuleDouble},          {'x', "nH", "", kRuleDouble},
      {'L', "Hn", "select.wav", kRuleStandard}, {'R', "nH", "select.wav", kRuleDouble}};
  DuelGame d;
  GameState& g = d.g;
  キャラクター選択後(g);
  d.sounds();
  for (const Step& s : steps) {
    d.t.key(vk(s.key));
    EXPECT_EQ(ruleScreen(d), s.screen) << "after " << s.key;
    EXPECT_EQ(d.sounds(), s.sound[0] ? Sounds{s.sound} : Sounds{}) << "after " << s.key;
    EXPECT_EQ(g.menus.ruleSet, s.ruleSet);
  }

  // Return starts the duel's transition; the panels wait for its first step to go.
  d.t.key(platform::VK_RETURN);
  EXPECT_EQ(d.sounds(), Sounds{"Decision.wav"});
  EXPECT_EQ(g.menus.ruleSet, kRuleDouble);
  EXPECT_EQ(g.gameMode, kModeTransition);
  EXPECT_EQ(g.script.transitionNo, kTransitionIntoDuel);
  EXPECT_EQ(g.script.scriptStep, 1);
  EXPECT_EQ(ruleScreen(d), "nH");
  ルール画面消去(g);
  EXPECT_EQ(ruleScreen(d), "--");

  // The next duel's rule screen opens on the standard rule again, and Return keeps it.
  キャラクター選択後(g);
  EXPECT_EQ(ruleScreen(d), "Hn");
  d.t.key(platform::VK_RETURN);
  EXPECT_EQ(g.menus.ruleSet, kRuleStandard);
  EXPECT_EQ(g.script.transitionNo, kTransitionIntoDuel);
}
