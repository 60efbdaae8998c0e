// The game's one window: its own layer and the overlays above it.
#include "platform/host/window.h"

namespace platform {

Window::Window() : layer("Form1", kClientWidth, kClientHeight) {}

void Window::addOverlay(Surface* overlay) { overlays_.push_back(overlay); }

std::uint64_t Window::gameGeneration() const {
  std::uint64_t g = layer.generation();
  for (const Surface* o : overlays_) g += o->generation();
  return g;
}

std::uint64_t Window::generation() const {
  std::uint64_t g = gameGeneration();
  // A cover coming or going changes the picture even when no counter moved.
  if (cover) g += cover->generation() + (std::uint64_t(1) << 48);
  for (const Surface* m : marks) g += m->generation() + (std::uint64_t(1) << 47);
  return g;
}

void drawOverlay(Surface& into, const Surface& o) {
  const int border = o.framed ? 2 : 0;
  const int x0 = o.left, y0 = o.top;
  const int ow = o.width() + 2 * border, oh = o.height() + 2 * border;
  auto put = [&](int x, int y, Pixel c) {
    if (x >= 0 && y >= 0 && x < into.width() && y < into.height()) into.row(y)[x] = c;
  };
  if (border) {
    // A sunken edge as the original platform draws it: shadow and dark shadow on the top and left,
    // light and highlight on the bottom and right.
    const Pixel shadow = rgb(128, 128, 128), dark = rgb(64, 64, 64);
    const Pixel light = rgb(212, 208, 200), highlight = rgb(255, 255, 255);
    for (int x = 0; x < ow; ++x) {
      put(x0 + x, y0, x < ow - 1 ? shadow : highlight);
      put(x0 + x, y0 + oh - 1, highlight);
      if (x >= 1 && x < ow - 1) {
        put(x0 + x, y0 + 1, x < ow - 2 ? dark : light);
        put(x0 + x, y0 + oh - 2, light);
      }
    }
    for (int y = 0; y < oh; ++y) {
      put(x0, y0 + y, y < oh - 1 ? shadow : highlight);
      put(x0 + ow - 1, y0 + y, highlight);
      if (y >= 1 && y < oh - 1) {
        put(x0 + 1, y0 + y, y < oh - 2 ? dark : light);
        put(x0 + ow - 2, y0 + y, light);
      }
    }
  }
  bitBlt(into, x0 + border, y0 + border, o.width(), o.height(), o, 0, 0, Rop::SrcCopy);
}

Surface Window::capture() const {
  Surface shot("capture", kClientWidth, kClientHeight);
  captureInto(shot);
  return shot;
}

void Window::captureInto(Surface& shot) const {
  if (cover)
    bitBlt(shot, 0, 0, kClientWidth, kClientHeight, *cover, 0, 0, Rop::SrcCopy);
  else
    captureGameInto(shot);
  for (const Surface* m : marks) bitBlt(shot, m->left, m->top, m->width(), m->height(), *m, 0, 0, Rop::SrcCopy);
}

Surface Window::captureGame() const {
  Surface shot("capture", kClientWidth, kClientHeight);
  captureGameInto(shot);
  return shot;
}

void Window::captureGameInto(Surface& shot) const {
  bitBlt(shot, 0, 0, kClientWidth, kClientHeight, layer, 0, 0, Rop::SrcCopy);
  for (const Surface* o : overlays_)
    if (o->visible) drawOverlay(shot, *o);
}

}  // namespace platform
