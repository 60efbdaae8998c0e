// Pixel storage and the wide kernels: fills of every width and place, surface copies, and
// pictures of every colour format converted into a sheet.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/pictures/pictures.h"
#include "platform/pictures/surface.h"
#include "support/test_game.h"

using namespace platform;

// Both pen modes are tried on a box on row 1 of a 32 × 3 surface, starting at x 0, 3 and 8 with
// every width from 1 to 19. Every pixel is compared afterwards, so a write outside the box or a
// pixel missed inside it fails.
TEST(Pixels, BoxFillsTouchExactlyTheirBoxAtEveryWidthAndPlace) {
  // Widths around the kernels' eight-pixel steps, starting on and off a step.
  for (int mode : {int(R2_COPYPEN), int(R2_MASKPEN)}) {
    for (int x1 : {0, 3, 8}) {
      for (int w = 1; w <= 19; ++w) {
        Surface s("s", 32, 3);
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < 32; ++x) s.row(y)[x] = Pixel(0x10101 * (x + 1)) & 0xFFFFFF;
        s.penMode = mode;
        s.penColor = 0xFF0F33;
        fillBox(s, x1, 1, x1 + w - 1, 1);
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < 32; ++x) {
            const Pixel before = Pixel(0x10101 * (x + 1)) & 0xFFFFFF;
            const bool inside = y == 1 && x >= x1 && x < x1 + w;
            // COPYPEN puts the pen colour in; MASKPEN ANDs it with the pixel already there.
            const Pixel want = !inside ? before : mode == R2_COPYPEN ? 0xFF0F33 : before & 0xFF0F33;
            ASSERT_EQ(s.at(x, y), want) << "mode " << mode << ", box " << x1 << "+" << w << " at " << x << "," << y;
          }
      }
    }
  }
  // clear fills the whole surface with background at widths on both sides of eight; only row 1 is
  // checked.
  for (int w : {1, 7, 8, 9, 17}) {
    Surface s("s", w, 2);
    s.background = 0x123456;
    clear(s);
    for (int x = 0; x < w; ++x) ASSERT_EQ(s.at(x, 1), 0x123456u) << "clear, width " << w << " at " << x;
  }
}

TEST(Pixels, SurfacesStartBlackAndCopiesAreTheirOwn) {
  // Small and large (the latter from a mapping of its own).
  for (int side : {5, 1024}) {
    Surface a("a", side, side);
    EXPECT_EQ(a.at(side - 1, side - 1), 0u);
    a.row(side - 1)[side - 1] = 0xABCDEF;
    // Copying, assigning and moving must each leave the surfaces independent, so writing b does
    // not reach a.
    Surface b = a;
    b.row(side - 1)[side - 1] = 0x111111;
    EXPECT_EQ(a.at(side - 1, side - 1), 0xABCDEFu) << side;
    a = b;
    EXPECT_EQ(a.at(side - 1, side - 1), 0x111111u) << side;
    Surface c = std::move(b);
    EXPECT_EQ(c.at(side - 1, side - 1), 0x111111u) << side;
    // Shrinking to 3 × 2 drops the old pixels instead of keeping the top-left corner.
    a.resize(3, 2);
    EXPECT_EQ(a.at(2, 1), 0u) << "a resized surface is black again";
  }
}

// SDL draws a 13 × 5 pattern of four colours in three pixel formats and SDL_image saves it as PNG;
// loadPicture must then give every colour back exactly, and the target surface must take the
// picture's size while keeping its own name.
TEST(Pixels, PicturesOfEveryColourFormatLoadAsTheirColours) {
  testing_support::TempGameFolder folder;
  const Pixel colours[4] = {rgb(0, 0, 0), rgb(255, 255, 255), rgb(200, 30, 60), rgb(10, 220, 90)};
  const struct {
    const char* what;
    Uint32 format;
  } cases[] = {{"palette", SDL_PIXELFORMAT_INDEX8}, {"RGB", SDL_PIXELFORMAT_RGB24}, {"RGBA", SDL_PIXELFORMAT_RGBA32}};
  for (const auto& c : cases) {
    const int w = 13, h = 5;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(c.format), c.format);
    ASSERT_NE(s, nullptr) << c.what;
    // Only the palette format has a palette; its first four entries become the four colours, so
    // SDL_MapRGB returns their indices.
    if (s->format->palette) {
      SDL_Color entries[4];
      for (int i = 0; i < 4; ++i)
        entries[i] = {Uint8(colours[i] >> 16), Uint8(colours[i] >> 8), Uint8(colours[i]), 255};
      SDL_SetPaletteColors(s->format->palette, entries, 0, 4);
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The colour cycles along diagonals, so neighbours in a row and in a column always differ.
        const Pixel p = colours[(x + y) % 4];
        SDL_Rect one{x, y, 1, 1};
        SDL_FillRect(s, &one, SDL_MapRGB(s->format, Uint8(p >> 16), Uint8(p >> 8), Uint8(p)));
      }
    const std::filesystem::path file = folder.path() / (std::string(c.what) + ".png");
    // IMG_SavePNG returns 0 on success.
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << c.what;
    SDL_FreeSurface(s);
    Surface sheet("sheet", 1, 1);
    ASSERT_TRUE(loadPicture(file, sheet).empty()) << c.what;
    ASSERT_EQ(sheet.width(), w);
    ASSERT_EQ(sheet.height(), h);
    EXPECT_EQ(sheet.name(), "sheet");
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(sheet.at(x, y), colours[(x + y) % 4]) << c.what << " at " << x << "," << y;
  }
}
