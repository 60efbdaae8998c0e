// The story's choice lists in the message window.
#include "frame/frame.h"
#include "frame/ids.h"
#include "menus/menus.h"
#include "menus/pointer.h"
#include "text/text.h"

void 選択肢準備(GameState& g, int 選択肢長さ, int 選択肢数, ChoiceFollowUp 選択肢後, std::string_view 選択肢) {
  g.choiceText = std::string(選択肢);
  g.choiceLength = 選択肢長さ;
  g.choiceFollowUp = 選択肢後;
  g.choiceCount = 選択肢数;
  g.s.msgbx.show(true);
  g.selectScreen = kScreenChoices;
  g.choiceCursor = 0;
  アイテム一覧(g);
  総合(g, kModeSelecting);
}

void 選択2カーソル(GameState& g) {
  invertBox(g.s.msgbx, 0, 32 * g.choiceCursor, 32 * g.choiceLength, 32 * g.choiceCursor + 31);
}

void 選択2上(GameState& g) { moveCursor(g, g.choiceCursor, g.choiceCursor - 1, g.choiceCount - 1, 選択2カーソル); }

void 選択2下(GameState& g) { moveCursor(g, g.choiceCursor, g.choiceCursor + 1, g.choiceCount - 1, 選択2カーソル); }

void 選択2決定(GameState& g) {
  Soundpl(g, kSoundDecision);
  g.keyState = kKeyNone;
  if (g.choiceFollowUp == kChoiceDuelOrForfeit) {
    if (g.choiceCursor == 0) evttr(g, kEventAccept);
    if (g.choiceCursor == 1) evttr(g, kEventForfeit);
  } else if (g.choiceFollowUp == kChoiceStoryStart) {
    for (int slot = 0; slot <= 10; ++slot)
      if (Surface* surface = g.surfaces[SurfaceSlot{slot}]) clear(*surface);
    if (g.choiceCursor == 0) {
      g.s.msgbx.show(false);
      evttr2(g, kTransitionStoryDuel);
    }
    if (g.choiceCursor == 1) evttr(g, kEventChallenge);
    if (g.choiceCursor == 2) evttr(g, kEventOpening);
  }
}

namespace {
void prepareChoices(GameState& g) {
  prepareTextSurface(g, kSlotMessage);
  Fprces(g, 0, 0, g.choiceText, kSlotMessage);
  選択2カーソル(g);
}
}  // namespace

const ScreenRoute kChoiceRoute = {kScreenChoices, 選択2上, 選択2下, nullptr, nullptr, 選択2決定, prepareChoices};
const PointerScreen kChoicePointer = {kScreenChoices,
                                      cursorOf<&GameState::choiceCursor>,
                                      setCursorOf<&GameState::choiceCursor>,
                                      選択2カーソル,
                                      選択2決定,
                                      選択2上,
                                      選択2下};
