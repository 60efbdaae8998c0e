// Where the pointer finds each selection screen's items: one table per screen, built from the
// overlays the screen shows and the rows its cursor inverts, never from numbers of its own.
#include <algorithm>

#include "frame/ids.h"
#include "menus/pointer.h"

namespace {

// An overlay's whole place in the window, its sunken frame included.
HitBox wholeOverlay(const Surface& s) { return {s.left, s.top, s.width() + 4, s.height() + 4}; }

// Row `row` of an overlay's drawing area: 32 pixels high and `width` wide, clipped to it.
HitBox rowOf(const Surface& s, int row, int width) {
  const int top = 32 * row;
  return {s.left + 2, s.top + 2 + top, std::min(width, s.width()), std::max(0, std::min(32, s.height() - top))};
}

// Duel (screen 1): the six boxes, counted as boxCursorY * 3 + boxCursorX.
std::vector<HitBox> boxes(const GameState& g) {
  std::vector<HitBox> v;
  for (const auto& row : g.boxSurfaces)
    for (const Surface* box : row) v.push_back(wholeOverlay(*box));
  return v;
}

// Rule selection (screen 2): the two rule panels, as ruleSet.
std::vector<HitBox> rulePanels(const GameState& g) {
  return {wholeOverlay(*g.ruleSurfaces[0]), wholeOverlay(*g.ruleSurfaces[1])};
}

// Main menu (screen 3): the four mode panels, as menuChoice.
std::vector<HitBox> menuPanels(const GameState& g) {
  std::vector<HitBox> v;
  for (const Surface* item : g.menuItemSurfaces) v.push_back(wholeOverlay(*item));
  return v;
}

// Character selection (screen 4): the three faces, as charCursorX.
std::vector<HitBox> faces(const GameState& g) {
  std::vector<HitBox> v;
  for (const Surface* face : g.charFaceSurfaces[0]) v.push_back(wholeOverlay(*face));
  return v;
}

// Story choices and the story-start list (screen 10): the choices' rows of the message
// window, as wide as the highlight 選択2カーソル inverts, as choiceCursor.
std::vector<HitBox> choiceRows(const GameState& g) {
  std::vector<HitBox> v;
  v.reserve(std::size_t(std::max(0, g.choiceCount)));
  for (int row = 0; row < g.choiceCount; ++row) v.push_back(rowOf(g.s.msgbx, row, 32 * g.choiceLength));
  return v;
}

// Setup (screens 12 and 23): the three option rows, as wide as 設定カーソル inverts, as
// settingsCursor.
std::vector<HitBox> setupRows(const GameState& g) {
  std::vector<HitBox> v;
  v.reserve(3);
  for (int row = 0; row < 3; ++row) v.push_back(rowOf(g.s.ConfigrationS, row, 416));
  return v;
}

}  // namespace

std::vector<HitBox> pointerTargets(const GameState& g, SelectScreen screen) {
  switch (screen) {
    case kScreenBoxes: return boxes(g);
    case kScreenRules: return rulePanels(g);
    case kScreenMenu: return menuPanels(g);
    case kScreenCharacters: return faces(g);
    case kScreenChoices: return choiceRows(g);
    case kScreenSetupSpeed:
    case kScreenSetupFont: return setupRows(g);
    default: return {};
  }
}
