// Rule selection: the standard rule or the double rule, then the duel.
#include "frame/frame.h"
#include "frame/ids.h"
#include "frame/selection.h"
#include "menus/menus.h"

using platform::Rop;

void キャラクター選択後(GameState& g) {
  g.selectScreen = kScreenRules;
  ルール画面出現(g);
  アイテム一覧(g);
  総合(g, kModeSelecting);
}

void ルール画面出現(GameState& g) {
  for (int i = 0; i < 2; ++i) {
    Surface& panel = *g.ruleSurfaces[i];
    clear(panel);
    panel.show(true);
    bitBlt(panel, 0, 0, 256, 160, g.s.R_SelectM, 256 * i, 0, Rop::SrcCopy);
  }
}

void ルール画面消去(GameState& g) {
  for (Surface* panel : g.ruleSurfaces) {
    panel->show(false);
    clear(*panel);
  }
}

// The highlighted panel is the rule itself: ruleSet is both cursor and choice.
void ルール選択カーソル(GameState& g) { invertBox(*g.ruleSurfaces[number(g.menus.ruleSet)], 0, 0, 255, 159); }

void ルール選択左(GameState& g) {
  moveCursor(g, g.menus.ruleSet, number(g.menus.ruleSet) - 1, kRuleDouble, ルール選択カーソル);
}

void ルール選択右(GameState& g) {
  moveCursor(g, g.menus.ruleSet, number(g.menus.ruleSet) + 1, kRuleDouble, ルール選択カーソル);
}

// The panels stay up until the duel's transition takes them down.
void ルール選択決定(GameState& g) {
  Soundpl(g, kSoundDecision);
  総合(g, kModeIdle);
  evttr2(g, kTransitionIntoDuel);
}

namespace {
void prepareRules(GameState& g) {
  g.menus.ruleSet = kRuleStandard;
  ルール選択カーソル(g);
}

// The two rule panels, as ruleSet.
std::vector<HitBox> rulePanels(const GameState& g) {
  return {wholeOverlay(*g.ruleSurfaces[0]), wholeOverlay(*g.ruleSurfaces[1])};
}
}  // namespace

const SelectionScreen kRuleScreen = {
    .screen = kScreenRules,
    .left = ルール選択左,
    .right = ルール選択右,
    .decide = ルール選択決定,
    .prepare = prepareRules,
    .cursor = cursorOf<&GameState::menus, &MenuState::ruleSet>,
    .setCursor = setCursorOf<&GameState::menus, &MenuState::ruleSet>,
    .drawCursor = ルール選択カーソル,
    .targets = rulePanels,
    // The wheel walks the two panels as it walks a list: away from the player to the one before.
    .wheelAway = ルール選択左,
    .wheelTowards = ルール選択右,
};
