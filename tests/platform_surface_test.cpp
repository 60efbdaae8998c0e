// Raster operations and pen mixes of the platform surfaces.
#include <gtest/gtest.h>

#include "platform/host/window.h"
#include "platform/pictures/surface.h"

using namespace platform;

namespace {

// Makes a surface of one colour by setting background and clearing.
Surface filled(int w, int h, Pixel c) {
  Surface s("s", w, h);
  s.background = c;
  clear(s);
  return s;
}

}  // namespace

// Each operation copies a 2 × 2 block to (1,1): SrcAnd gives 0x00FF0F & 0xF0F0FF = 0x00F00F and
// SrcInvert XORs, 0xFFFFFF ^ 0x0F0F0F = 0xF0F0F0; corners outside the block keep the destination
// colour.
TEST(Surface, RasterOperationsCombinePixels) {
  struct Case {
    Rop rop;
    Pixel src, dst, want;
  } cases[] = {
      {Rop::SrcCopy, 0x123456, 0xABCDEF, 0x123456},
      {Rop::SrcAnd, 0x00FF0F, 0xF0F0FF, 0x00F00F},
      {Rop::SrcInvert, 0xFFFFFF, 0x0F0F0F, 0xF0F0F0},
  };
  for (const Case& c : cases) {
    Surface src = filled(4, 4, c.src), dst = filled(4, 4, c.dst);
    bitBlt(dst, 1, 1, 2, 2, src, 0, 0, c.rop);
    EXPECT_EQ(dst.at(1, 1), c.want);
    EXPECT_EQ(dst.at(2, 2), c.want);
    EXPECT_EQ(dst.at(0, 0), c.dst) << "outside the block stays";
    EXPECT_EQ(dst.at(3, 3), c.dst);
  }
}

TEST(Surface, BlockCopiesAreClippedAgainstBothSurfaces) {
  Surface src = filled(800, 576, 0xFFFFFF);
  Surface dst = filled(731, 544, 0);
  // The white source is larger than the 731 × 544 target, so the copy is clipped to the target and
  // its last pixel (730,543) turns white.
  bitBlt(dst, 0, 0, 800, 576, src, 0, 0, Rop::SrcCopy);  // larger than the target
  EXPECT_EQ(dst.at(730, 543), 0xFFFFFFu);
  Surface small = filled(10, 10, 0x0000FF);
  // At (-5,-5) only source pixels 5 to 9 land, on 0 to 4; (5,5) keeps the white from before.
  bitBlt(dst, -5, -5, 10, 10, small, 0, 0, Rop::SrcCopy);  // hangs off the top-left
  EXPECT_EQ(dst.at(4, 4), 0x0000FFu);
  EXPECT_EQ(dst.at(5, 5), 0xFFFFFFu);
  // From (5,5) the 10 × 10 source holds only a 5 × 5 block, so only 0 to 4 turn blue.
  bitBlt(dst, 0, 0, 10, 10, small, 5, 5, Rop::SrcCopy);  // source only partly there
  EXPECT_EQ(dst.at(4, 4), 0x0000FFu);
  EXPECT_EQ(dst.at(5, 5), 0xFFFFFFu);
  // Nothing is checked here: the call has to return without touching the surface.
  bitBlt(dst, 2000, 2000, 10, 10, small, 0, 0, Rop::SrcCopy);  // entirely outside: nothing
}

TEST(Surface, CopyOntoItselfOnePixelHigherScrolls) {
  Surface s("s", 3, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) s.row(y)[x] = Pixel(y);
  // Copying from row 1 to row 0 on the same surface moves rows 1, 2 and 3 up; the source has no
  // row 4, so row 3 keeps its 3 and the rows read 1, 2, 3, 3.
  bitBlt(s, 0, 0, 3, 4, s, 0, 1, Rop::SrcCopy);
  EXPECT_EQ(s.at(0, 0), 1u);
  EXPECT_EQ(s.at(2, 2), 3u);
  EXPECT_EQ(s.at(1, 3), 3u) << "the last row keeps what it had";
  // Going down, rows 1 to 3 receive 1, 2, 3; copied top to bottom they would all read 1, so (0,3)
  // being 3 shows the overlap is handled.
  bitBlt(s, 0, 1, 3, 3, s, 0, 0, Rop::SrcCopy);  // and downwards
  EXPECT_EQ(s.at(0, 1), 1u);
  EXPECT_EQ(s.at(0, 3), 3u);
}

// The one-pass masked copy gives what a copy and then an AND give, whatever the sizes:
// the same size (the fast path, with rows not a multiple of eight wide) and mixed sizes.
TEST(Surface, MaskedCopyIsACopyThenAnAnd) {
  struct Sizes {
    int dst, src, mask;  // square sides
  } cases[] = {{21, 21, 21}, {21, 17, 21}, {21, 21, 13}, {9, 21, 21}};
  for (const Sizes& c : cases) {
    Surface src("src", c.src, c.src), mask("mask", c.mask, c.mask);
    for (int y = 0; y < c.src; ++y)
      for (int x = 0; x < c.src; ++x) src.row(y)[x] = Pixel(0x10203 * (x + 7 * y)) & 0xFFFFFF;
    for (int y = 0; y < c.mask; ++y)
      for (int x = 0; x < c.mask; ++x) mask.row(y)[x] = (x + y) % 3 ? 0xFFFFFF : 0x0F0F0F;
    Surface want = filled(c.dst, c.dst, 0xABCDEF), got = filled(c.dst, c.dst, 0xABCDEF);
    bitBlt(want, 0, 0, 20, 20, src, 0, 0, Rop::SrcCopy);
    bitBlt(want, 0, 0, 20, 20, mask, 0, 0, Rop::SrcAnd);
    maskedCopy(got, src, mask, 20, 20);
    for (int y = 0; y < c.dst; ++y)
      for (int x = 0; x < c.dst; ++x)
        ASSERT_EQ(got.at(x, y), want.at(x, y)) << c.dst << "/" << c.src << "/" << c.mask << " at " << x << "," << y;
  }
}

// MASKPEN gives 0xFF00FF & 0x808080 = 0x800080; R2_NOT ignores the pen and inverts the pixel,
// 0x00FF00 becoming 0xFF00FF.
TEST(Surface, FilledBoxesFollowThePenMode) {
  struct Case {
    int mode;
    Pixel pen, before, want;
  } cases[] = {
      {R2_COPYPEN, 0xFF0000, 0x00FF00, 0xFF0000},
      {R2_MASKPEN, 0xFF00FF, 0x808080, 0x800080},
      {R2_NOT, 0x123456, 0x00FF00, 0xFF00FF},
  };
  for (const Case& c : cases) {
    Surface s = filled(8, 8, c.before);
    s.penMode = c.mode;
    s.penColor = c.pen;
    fillBox(s, 2, 2, 5, 5);  // both corners inclusive
    EXPECT_EQ(s.at(2, 2), c.want);
    EXPECT_EQ(s.at(5, 5), c.want);
    EXPECT_EQ(s.at(6, 6), c.before);
    EXPECT_EQ(s.at(1, 1), c.before);
  }
  Surface s = filled(8, 8, 0);
  s.penMode = R2_NOT;
  fillBox(s, 0, 0, 7, 7);
  fillBox(s, 0, 0, 7, 7);
  EXPECT_EQ(s.at(3, 3), 0u) << "inverting twice restores";
}

TEST(Window, CaptureShowsVisibleOverlaysWithTheirFrame) {
  Window w;
  Surface o("o", 4, 4);
  o.left = 10;
  o.top = 20;
  o.framed = true;
  o.background = 0x00FF00;
  clear(o);
  // The overlay is added hidden; only show(true) brings it into captures.
  w.addOverlay(&o);
  w.layer.background = 0x0000FF;
  clear(w.layer);
  EXPECT_EQ(w.capture().at(12, 22), 0x0000FFu) << "hidden overlays don't show";
  const auto before = w.generation();
  o.show(true);
  // Showing the overlay bumps the window's generation, so a change can be told from a stored
  // generation number.
  EXPECT_NE(w.generation(), before);
  Surface shot = w.capture();
  EXPECT_EQ(shot.width(), 731);
  EXPECT_EQ(shot.height(), 544);
  // The 4 × 4 overlay at (10,20) has a 2-pixel frame, so its pixels cover 12 to 15 and 22 to 25
  // and the frame spans 10 to 17 and 20 to 27.
  EXPECT_EQ(shot.at(12, 22), 0x00FF00u) << "drawing area starts 2 pixels in";
  EXPECT_EQ(shot.at(15, 25), 0x00FF00u);
  EXPECT_EQ(shot.at(10, 20), rgb(128, 128, 128)) << "sunken: shadow at the top-left";
  EXPECT_EQ(shot.at(17, 27), rgb(255, 255, 255)) << "sunken: highlight at the bottom-right";
  // (9,19) lies just outside the frame and shows the blue layer.
  EXPECT_EQ(shot.at(9, 19), 0x0000FFu);
}
