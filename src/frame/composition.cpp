// Screen composition: the background picture, the composed frame and the window; cursors.
#include "frame/frame.h"
#include "frame/ids.h"

using platform::PenMode;
using platform::Rop;

void grpl(GameState& g, std::string_view a) {
  Surface& b2 = g.s.buffer2;
  b2.background = 0;
  clear(b2);
  if (a.empty()) return;
  // Blitted from the shared picture: no full-size copy on the way.
  if (const std::shared_ptr<const Surface> picture = pictureOrDie(g, a))
    bitBlt(b2, 0, 0, picture->width(), picture->height(), *picture, 0, 0, Rop::SrcCopy);
}

void grpl2(GameState& g, std::string_view a) {
  grpl(g, a);
  bitBlt(g.platform.window.layer, 0, 0, 800, 544, g.s.buffer2, 0, 0, Rop::SrcCopy);
  bitBlt(g.s.Buffer1, 0, 0, 800, 544, g.s.buffer2, 0, 0, Rop::SrcCopy);
}

void 画面描き換え(GameState& g) { bitBlt(g.platform.window.layer, 0, 0, 800, 576, g.s.Buffer1, 0, 0, Rop::SrcCopy); }

void Form_Paint(GameState& g) { bitBlt(g.platform.window.layer, 0, 0, 800, 544, g.s.Buffer1, 0, 0, Rop::SrcCopy); }

void invertBox(Surface& s, int x1, int y1, int x2, int y2) {
  s.penMode = PenMode::R2_NOT;
  fillBox(s, x1, y1, x2, y2);
  s.penMode = PenMode::R2_MASKPEN;
}
