// Small pictures written by tests into a game folder.
#include "support/pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace testing_support {

// Fills a 32-bit XRGB surface one row at a time, stepping by the surface pitch rather than the
// width, then saves it as PNG and frees it before any throw.
void writePicture(const std::filesystem::path& file, int w, int h, platform::Pixel colour, bool stripes) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    // With stripes, every other 8-pixel column band is 0: x 0..7 take colour, x 8..15 take 0, x
    // 16..23 take colour again.
    for (int x = 0; x < w; ++x) row[x] = stripes && (x / 8) % 2 ? 0 : colour;
  }
  const int r = IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  if (r != 0) throw std::runtime_error("cannot write " + file.string());
}

// Both corners are inclusive, so x1=0, x2=3 with y1=y2=0 checks four pixels.
int countPixels(const platform::Surface& s, int x1, int y1, int x2, int y2, platform::Pixel c) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (s.at(x, y) == c) ++n;
  return n;
}

bool samePixels(const platform::Surface& a, const platform::Surface& b) {
  // Pictures of different size never match, and no pixel is read then.
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

}  // namespace testing_support
