// The duelists' speech bubbles: shown cleared, hidden.
#include "frame/ids.h"
#include "text/text.h"

namespace {

void openBubble(GameState& g, SurfaceSlot slot) {
  // The slot must already hold a surface, since the pointer is dereferenced without a check.
  Surface& bubble = *g.surfaces[slot];
  clear(bubble);
  bubble.show(true);
}

}  // namespace

void 吹き出し出現(GameState& g, Player 吹き出し対象) {
  // Only the two duelists have bubbles: any other Player value opens neither, because bubbleSlot
  // would map it to the second duelist's slot.
  if (吹き出し対象 == kPlayer1 || 吹き出し対象 == kPlayer2) openBubble(g, bubbleSlot(吹き出し対象));
}

void 吹き出し出現(GameState& g) {
  openBubble(g, kSlotBubble1);
  openBubble(g, kSlotBubble2);
}

void 吹き出し消去(GameState& g) {
  for (SurfaceSlot slot : {kSlotBubble1, kSlotBubble2}) {
    Surface& bubble = *g.surfaces[slot];
    clear(bubble);
    bubble.show(false);
  }
}
