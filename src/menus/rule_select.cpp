// Rule selection: the standard rule or the double rule, then the duel.
#include "frame/frame.h"
#include "menus/menus.h"

using platform::PenMode;
using platform::Rop;

namespace {
constexpr int kSoundDecision = 0;
constexpr int kSoundSelect = 1;
}  // namespace

void キャラクター選択後(GameState& g) {
  g.selectScreen = 2;
  ルール画面出現(g);
  アイテム一覧(g);
  総合(g, 3);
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
void ルール選択カーソル(GameState& g) {
  Surface& panel = *g.ruleSurfaces[g.ruleSet];
  panel.penMode = PenMode::R2_NOT;
  fillBox(panel, 0, 0, 255, 159);
  panel.penMode = PenMode::R2_MASKPEN;
}

void ルール選択左(GameState& g) {
  if (g.ruleSet == 0) return;
  Soundpl(g, kSoundSelect);
  ルール選択カーソル(g);
  g.ruleSet = 0;
  ルール選択カーソル(g);
}

void ルール選択右(GameState& g) {
  if (g.ruleSet == 1) return;
  Soundpl(g, kSoundSelect);
  ルール選択カーソル(g);
  g.ruleSet = 1;
  ルール選択カーソル(g);
}

// The panels stay up until the duel's transition takes them down.
void ルール選択決定(GameState& g) {
  Soundpl(g, kSoundDecision);
  総合(g, 0);
  evttr2(g, 8);
}
