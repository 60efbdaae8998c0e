// The text pages of the setup screen and the choice lists.
#include "menus/menus.h"

using platform::PenMode;

void prepareTextSurface(GameState& g, SurfaceSlot slot) {
  Surface& s = *g.surfaces[slot];
  clear(s);
  s.penColor = 0;
  s.penMode = PenMode::R2_COPYPEN;
  fillBox(s, 0, 0, 639, 479);
  s.penMode = PenMode::R2_MASKPEN;
}
