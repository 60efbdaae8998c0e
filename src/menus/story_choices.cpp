// The story's choice lists in the message window.
#include <algorithm>

#include "frame/frame.h"
#include "frame/ids.h"
#include "frame/selection.h"
#include "frame/translation.h"
#include "menus/menu_texts.h"
#include "menus/menus.h"
#include "text/text.h"

void 選択肢準備(GameState& g, const menu_texts::ChoiceList& 選択肢, ChoiceFollowUp 選択肢後) {
  // The translated list is kept as one string, its items separated by '#', which 選択2決定 splits
  // again when a choice is taken.
  g.menus.choiceText = std::string(tr(g, 選択肢.words.place, 選択肢.words.text));
  g.menus.choiceLength = 選択肢.cells;
  g.menus.choiceFollowUp = 選択肢後;
  g.menus.choiceCount = 選択肢.items;
  g.s.msgbx.show(true);
  g.selectScreen = kScreenChoices;
  g.menus.choiceCursor = 0;
  アイテム一覧(g);
  総合(g, kModeSelecting);
}

void 選択2カーソル(GameState& g) {
  // The inverted box is 32 pixels per cell wide; a 5-cell list inverts x 0 to 160.
  invertBox(g.s.msgbx, 0, 32 * g.menus.choiceCursor, 32 * g.menus.choiceLength, 32 * g.menus.choiceCursor + 31);
}

void 選択2上(GameState& g) {
  moveCursor(g, g.menus.choiceCursor, g.menus.choiceCursor - 1, g.menus.choiceCount - 1, 選択2カーソル);
}

void 選択2下(GameState& g) {
  moveCursor(g, g.menus.choiceCursor, g.menus.choiceCursor + 1, g.menus.choiceCount - 1, 選択2カーソル);
}

void 選択2決定(GameState& g) {
  if (g.hooks.choiceTaken) {
    std::string_view item = g.menus.choiceText;
    // One '#'-separated item is skipped per cursor step: with "Yes#No#Later" and cursor 2, the
    // view becomes "Later". When there are fewer '#' than the cursor's value, skipping stops at
    // the last item.
    for (int i = 0; i < g.menus.choiceCursor && item.find('#') != std::string_view::npos; ++i)
      item.remove_prefix(item.find('#') + 1);
    // With no '#' left, substr keeps the rest of the string.
    g.hooks.choiceTaken(item.substr(0, item.find('#')));
  }
  Soundpl(g, kSoundDecision);
  g.keyState = kKeyNone;
  // Only rows 0 and 1 lead anywhere here; any other row starts no event.
  if (g.menus.choiceFollowUp == kChoiceDuelOrForfeit) {
    if (g.menus.choiceCursor == 0) evttr(g, kEventAccept);
    if (g.menus.choiceCursor == 1) evttr(g, kEventForfeit);
  } else if (g.menus.choiceFollowUp == kChoiceStoryStart) {
    // Every slot up to player 1's bubble is cleared, the window's layer among them.
    for (SurfaceSlot slot = kSlotMessage; slot <= kSlotBubble1; slot = nextSlot(slot))
      if (Surface* surface = g.surfaces[slot]) clear(*surface);
    // Only row 0 hides the window itself, before the duel's transition.
    if (g.menus.choiceCursor == 0) {
      g.s.msgbx.show(false);
      evttr2(g, kTransitionStoryDuel);
    }
    if (g.menus.choiceCursor == 1) evttr(g, kEventChallenge);
    if (g.menus.choiceCursor == 2) evttr(g, kEventOpening);
  }
}

namespace {
void prepareChoices(GameState& g) {
  prepareTextSurface(g, kSlotMessage);
  Fprces(g, 0, 0, g.menus.choiceText, kSlotMessage);
  選択2カーソル(g);
}

// The choices' rows of the message window, as wide as the highlight 選択2カーソル inverts, as
// choiceCursor.
std::vector<HitBox> choiceRows(const GameState& g) {
  std::vector<HitBox> v;
  // std::max keeps a negative count from turning into a huge reservation.
  v.reserve(std::size_t(std::max(0, g.menus.choiceCount)));
  for (int row = 0; row < g.menus.choiceCount; ++row) v.push_back(rowOf(g.s.msgbx, row, 32 * g.menus.choiceLength));
  return v;
}
}  // namespace

// The wheel moves the cursor the same way as the up and down keys.
const SelectionScreen kChoiceScreen = {
    .screen = kScreenChoices,
    .up = 選択2上,
    .down = 選択2下,
    .decide = 選択2決定,
    .prepare = prepareChoices,
    .cursor = cursorOf<&GameState::menus, &MenuState::choiceCursor>,
    .setCursor = setCursorOf<&GameState::menus, &MenuState::choiceCursor>,
    .drawCursor = 選択2カーソル,
    .targets = choiceRows,
    .wheelAway = 選択2上,
    .wheelTowards = 選択2下,
};
