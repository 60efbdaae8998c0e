// The quick bar: a slim row of buttons along the picture's bottom edge (back a row, the
// history, skip, auto, quick save and load, a screenshot, the menu), shown while the pointer rests in the
// picture's lowest strip, or always when the player asks for it.
#include <array>

#include "player_menu/menu.h"

namespace player_menu {

namespace {

constexpr std::array<const char*, 8> kButtons = {"戻る",    "履歴",    "スキップ", "オート",
                                                 "Qセーブ", "Qロード", "画面保存", "メニュー"};
enum Button { kBackRow, kHistory, kSkip, kAuto, kQuickSave, kQuickLoad, kScreenshot, kMenu };
// The buttons' lettering: smaller than the menu's, eight to the picture's width.
constexpr int kCell = 20;

}  // namespace

Box PlayerMenu::barButton(std::size_t i) {
  const int w = kW / int(kButtons.size());
  return {int(i) * w, kH - kBarHeight, w, kBarHeight};
}

std::vector<MenuWord> PlayerMenu::barWords() {
  std::vector<MenuWord> out;
  out.reserve(kButtons.size());
  for (const char* w : kButtons) out.push_back({w, kW / int(kButtons.size()) - 8, kCell});
  return out;
}

void PlayerMenu::drawBar(const Surface& under) {
  lettering_.use(session_.view());
  bar_.resize(kW, kBarHeight);
  bar_.left = 0;
  bar_.top = kH - kBarHeight;
  bitBlt(bar_, 0, 0, kW, kBarHeight, under, 0, bar_.top, platform::Rop::SrcCopy);
  shade(bar_, {0, 0, kW, kBarHeight}, kPanel, kPanelAlpha);
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    Box b = barButton(i);
    b.y = 0;
    const bool on = int(i) == barHover_;
    if (on) shade(bar_, {b.x + 1, b.y + 1, b.w - 2, b.h - 2}, kBar, kBarAlpha);
    const std::string label = t(kButtons[i]);
    const int x = b.x + (b.w - lettering_.width(label, kCell)) / 2;
    lettering_.draw(bar_, x, (kBarHeight - kCell) / 2, label, on ? kChosen : kText, kCell, b.x + b.w);
  }
  frame(bar_, {0, 0, kW, kBarHeight}, kEdge);
  bar_.touch();
}

// The pointer over the running game: the bar comes while it rests in the lowest strip.
void PlayerMenu::pointerOverBar(int x, int y) {
  const bool low = y >= kH - kBarHeight;
  int hover = -1;
  if (low)
    for (std::size_t i = 0; i < kButtons.size(); ++i)
      if (barButton(i).contains(x, y)) hover = int(i);
  if (low == pointerLow_ && hover == barHover_) return;
  pointerLow_ = low;
  barHover_ = hover;
  drawMark();
}

bool PlayerMenu::clickOnBar(int x, int y) {
  if (!barShown_ || y < kH - kBarHeight) return false;
  for (std::size_t i = 0; i < kButtons.size(); ++i)
    if (barButton(i).contains(x, y)) {
      switch (Button(i)) {
        case kBackRow: backOneRow(); break;
        case kHistory:
          byShortcut_ = true;
          openAt(Page::history);
          break;
        case kSkip: setSkip(!skipOn_); break;
        case kAuto: toggleAuto(); break;
        case kQuickSave: quickSave(); break;
        case kQuickLoad: quickLoad(); break;
        case kScreenshot: screenshot(); break;
        case kMenu: menu(); break;
      }
      return true;
    }
  return true;
}

// Back a row: the history open on the row before the one on show, asking to go back to it.
void PlayerMenu::backOneRow() {
  const std::size_t size = history_.entries().size();
  for (std::size_t i = size >= 2 ? size - 1 : 0; i-- > 0;)
    if (!history_.entries()[i].choice && momentOf(i)) {
      byShortcut_ = true;
      openAt(Page::history);
      chosenLine_ = int(i);
      showChosenLine();
      return front().decide(*this, 0);
    }
  cue(false);
}

}  // namespace player_menu
