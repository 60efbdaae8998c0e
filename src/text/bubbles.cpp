// The duelists' speech bubbles: shown cleared, hidden.
#include "frame/ids.h"
#include "text/text.h"

namespace {

void openBubble(GameState& g, SurfaceSlot slot) {
  Surface& bubble = *g.surfaces[slot];
  clear(bubble);
  bubble.show(true);
}

}  // namespace

void 吹き出し出現(GameState& g, int 吹き出し対象) {
  if (吹き出し対象 == -1) {
    openBubble(g, kSlotBubble1);
    openBubble(g, kSlotBubble2);
  } else if (吹き出し対象 == 1 || 吹き出し対象 == 2) {
    openBubble(g, bubbleSlot(吹き出し対象 - 1));
  }
}

void 吹き出し消去(GameState& g) {
  for (SurfaceSlot slot : {kSlotBubble1, kSlotBubble2}) {
    Surface& bubble = *g.surfaces[slot];
    clear(bubble);
    bubble.show(false);
  }
}
