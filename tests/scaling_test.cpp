// Scale choice, the letterbox and window points back to picture points.
#include "platform/host/scaling.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::letterbox;
using platform::PicturePoint;
using platform::toPicture;
using platform::ViewRect;
using platform::wholeScaleFor;

TEST(Scaling, WholeScaleForDesktopSizes) {
  struct Case {
    int w, h, scale;
  } cases[] = {
      {1920, 1080 - 40, 1},  // 1080p less a panel
      {2560, 1440 - 40, 2}, {3840, 2160 - 40, 3}, {1462, 1088, 2},
      {1461, 1088, 1},      {640, 480, 1},  // smaller than the picture: still 1
  };
  for (const Case& c : cases) EXPECT_EQ(wholeScaleFor(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST(Scaling, LetterboxKeepsTheAspectCentred) {
  struct Case {
    int w, h;
    ViewRect r;
  } cases[] = {
      {731, 544, {0, 0, 731, 544}},    {1462, 1088, {0, 0, 1462, 1088}}, {1920, 1080, {234, 0, 1451, 1080}},
      {731, 1000, {0, 228, 731, 544}}, {2193, 1632, {0, 0, 2193, 1632}}, {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(letterbox(c.w, c.h), c.r) << c.w << "x" << c.h;
}

TEST(Scaling, WindowPointsToPicturePoints) {
  const ViewRect twice{0, 0, 1462, 1088};
  const ViewRect barred = letterbox(1920, 1080);
  struct Case {
    ViewRect view;
    int x, y;
    std::optional<PicturePoint> p;
  } cases[] = {
      {twice, 0, 0, PicturePoint{0, 0}},       {twice, 1461, 1087, PicturePoint{730, 543}},
      {twice, 1462, 0, std::nullopt},          {twice, 201, 301, PicturePoint{100, 150}},
      {barred, 233, 500, std::nullopt},  // on the left bar
      {barred, 234, 0, PicturePoint{0, 0}},    {barred, 234 + 1450, 1079, PicturePoint{730, 543}},
      {barred, 234 + 1451, 500, std::nullopt},  // on the right bar
  };
  for (const Case& c : cases) EXPECT_EQ(toPicture(c.view, c.x, c.y), c.p) << c.x << "," << c.y;
}

TEST(Scaling, StartWindowForDesktopsAndPixelDensities) {
  using platform::startWindowSize;
  using platform::WindowSize;
  struct Case {
    int w, h;
    float density;
    WindowSize size;
  } cases[] = {
      {1920, 1040, 1, {731, 544}},
      {2560, 1400, 1, {1462, 1088}},
      {3840, 2112, 1, {2193, 1632}},
      {1366, 728, 1, {731, 544}},
      {800, 600, 1, {731, 544}},  // too small: still the picture's own size
      // A 4K desktop scaled to 200% is 1920 x 1056 units: 3x in pixels, half of it in units, rounded up.
      {1920, 1056, 2, {1097, 816}},
      {2560, 1408, 1.5f, {1462, 1088}},
      {1280, 700, 2, {731, 544}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(startWindowSize(c.w, c.h, c.density), c.size) << c.w << "x" << c.h << " at " << c.density;
}

TEST(Scaling, PictureViewIsSharpAtWholeMultiplesOnly) {
  using platform::isWholeMultiple;
  using platform::pictureView;
  struct Case {
    int w, h;
    ViewRect r;
    bool whole;
  } cases[] = {
      {731, 544, {0, 0, 731, 544}, true},
      {2194, 1632, {0, 0, 2193, 1632}, true},     // a unit rounded up on a 200% desktop
      {1465, 1091, {1, 1, 1462, 1088}, true},     // a pixel or so over: still 2x
      {1480, 1100, {1, 0, 1478, 1100}, false},    // well over: the letterbox, smoothed
      {3840, 2160, {469, 0, 2902, 2160}, false},  // fullscreen on 4K
      {2193, 2000, {0, 184, 2193, 1632}, true},   // a tall window: bars above and below, still 3x
      {500, 400, {0, 14, 500, 372}, false},
  };
  for (const Case& c : cases) {
    const ViewRect v = pictureView(c.w, c.h);
    EXPECT_EQ(v, c.r) << c.w << "x" << c.h;
    EXPECT_EQ(isWholeMultiple(v), c.whole) << c.w << "x" << c.h;
  }
}

// What the player's menu offers: the largest whole multiple a window can show on the desktop
// (counted in pixels, as the start-up window is), the window for a multiple, and the multiple
// a drawable shows.
TEST(Scaling, WholeMultiplesForThePlayersMenu) {
  using platform::largestWindowScale;
  using platform::shownScale;
  using platform::WindowSize;
  using platform::windowSizeFor;
  struct Desktop {
    int w, h;
    float density;
    int largest;
  } desktops[] = {
      {1920, 1040, 1, 1},    {2560, 1400, 1, 2}, {3840, 2112, 1, 3}, {1461, 1088, 1, 1},  // a pixel short of twice
      {1462, 1088, 1, 2},    {1920, 1056, 2, 3},  // 4K at 200%: the pixels count
      {2560, 1408, 1.5f, 3}, {1280, 700, 2, 2},  {640, 480, 1, 1},   {1920, 1040, 0, 1},  // no density known: one
  };
  for (const Desktop& d : desktops)
    EXPECT_EQ(largestWindowScale(d.w, d.h, d.density), d.largest) << d.w << "x" << d.h << " at " << d.density;

  struct Window {
    int scale;
    float density;
    WindowSize size;
  } windows[] = {
      {1, 1, {731, 544}},    {2, 1, {1462, 1088}}, {3, 1, {2193, 1632}},
      {3, 2, {1097, 816}},  // half a unit rounds up: the drawable holds the whole multiple
      {2, 1.5f, {975, 726}}, {1, 2, {366, 272}},   {2, 0, {1462, 1088}},
  };
  for (const Window& w : windows)
    EXPECT_EQ(windowSizeFor(w.scale, w.density), w.size) << w.scale << " at " << w.density;

  struct Drawable {
    int w, h, scale;
  } drawables[] = {
      {731, 544, 1},   {1462, 1088, 2}, {2193, 1632, 3}, {2194, 1633, 3},  // rounded up on a scaled desktop
      {900, 600, 0},                                                       // between multiples
      {1480, 1100, 0}, {2193, 2000, 3},                                    // bars above and below, still three times
      {3840, 2160, 0}, {500, 400, 0},   {0, 0, 0},
  };
  for (const Drawable& d : drawables) EXPECT_EQ(shownScale(d.w, d.h), d.scale) << d.w << "x" << d.h;

  // A window set to a multiple shows that multiple at every density.
  for (const float density : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 3.0f})
    for (int scale = 1; scale <= 4; ++scale) {
      const WindowSize size = windowSizeFor(scale, density);
      EXPECT_EQ(shownScale(int(std::lround(size.w * density)), int(std::lround(size.h * density))), scale)
          << scale << " at " << density;
    }
}
