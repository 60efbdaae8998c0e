// The background picture, the composed frame, repaints, and the opening and closing boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "support/pictures.h"
#include "support/test_game.h"

using platform::Pixel;
using platform::rgb;
using platform::Surface;
using platform::TimerId;
using testing_support::countPixels;
using testing_support::samePixels;
using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

constexpr Pixel kGreen = rgb(0, 200, 40);
constexpr Pixel kBlue = rgb(20, 40, 220);
constexpr int kW = 731, kH = 544;  // the window's drawing area

// A started game held idle, with a few pictures of its own in "pics\".
struct PictureGame : TestGame {
  explicit PictureGame(int speedClass = 2) : TestGame(TestGameOptions{.speedClass = speedClass}) {
    総合(g(), kModeIdle);
    const auto pics = folder.path() / "pics";
    testing_support::writePicture(pics / "green.qzj", 800, 576, kGreen);
    testing_support::writePicture(pics / "blue.qzj", 800, 544, kBlue);
    testing_support::writePicture(pics / "small.qzj", 100, 50, kBlue);
  }
  Surface& layer() { return host.window.layer; }
};

// Pixels of the window's drawing area in `s` that equal `c`.
int inView(const Surface& s, Pixel c) { return countPixels(s, 0, 0, kW - 1, kH - 1, c); }

bool sameInView(const Surface& a, const Surface& b) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

// The white pixels of the effect mask inside the view: their count and bounding box.
struct Box {
  int count = 0, left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};
Box whiteBox(const Surface& mask) {
  Box b;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x)
      if (mask.at(x, y) == rgb(255, 255, 255)) {
        ++b.count;
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

}  // namespace

TEST(Composition, GrplLoadsUnseenAndGrpl2ShowsAtOnce) {
  PictureGame t;
  auto& g = t.g();
  grpl(g, "pics\\green.qzj");
  EXPECT_EQ(inView(g.s.buffer2, kGreen), kW * kH);
  EXPECT_EQ(inView(t.layer(), 0), kW * kH) << "grpl leaves the screen as it was";
  EXPECT_EQ(inView(g.s.Buffer1, 0), kW * kH);

  grpl2(g, "pics\\blue.qzj");
  EXPECT_EQ(inView(t.layer(), kBlue), kW * kH);
  EXPECT_EQ(inView(g.s.Buffer1, kBlue), kW * kH);
  EXPECT_EQ(inView(g.s.buffer2, kBlue), kW * kH);

  // An empty name: grpl blacks out only the background picture...
  grpl(g, "");
  EXPECT_EQ(inView(g.s.buffer2, 0), kW * kH);
  EXPECT_EQ(inView(t.layer(), kBlue), kW * kH);
  EXPECT_EQ(inView(g.s.Buffer1, kBlue), kW * kH);
  // ...grpl2 blacks out the scene too.
  grpl2(g, "pics\\blue.qzj");
  grpl2(g, "");
  EXPECT_EQ(inView(t.layer(), 0), kW * kH);
  EXPECT_EQ(inView(g.s.Buffer1, 0), kW * kH);
}

TEST(Composition, ASmallPictureLeavesTheRestBlack) {
  PictureGame t;
  auto& g = t.g();
  grpl2(g, "pics\\green.qzj");
  grpl2(g, "pics\\small.qzj");
  EXPECT_EQ(countPixels(t.layer(), 0, 0, 99, 49, kBlue), 100 * 50);
  EXPECT_EQ(inView(t.layer(), 0), kW * kH - 100 * 50) << "nothing of the old picture is left";
  EXPECT_EQ(inView(g.s.buffer2, 0), kW * kH - 100 * 50);
  EXPECT_TRUE(sameInView(t.layer(), g.s.Buffer1));
}

TEST(Composition, AMissingPictureEndsTheGameNamingIt) {
  PictureGame t;
  try {
    grpl(t.g(), "graphic\\event\\nowhere.qzj");
    FAIL() << "no error";
  } catch (const platform::FatalError& e) {
    EXPECT_NE(std::string(e.what()).find("graphic\\event\\nowhere.qzj"), std::string::npos) << e.what();
  }
}

TEST(Composition, RepaintRestoresTheComposedSceneInEveryMode) {
  PictureGame t(0);
  auto& g = t.g();
  grpl2(g, "pics\\small.qzj");
  auto scribble = [&] {
    t.layer().penMode = platform::R2_COPYPEN;
    t.layer().penColor = rgb(255, 0, 255);
    fillBox(t.layer(), 0, 0, kW - 1, kH - 1);
  };
  for (GameMode mode : {kModeIdle, kModeSelecting, kModeEvent, kModeTransition, kModeStaffRoll, kModeDuelWait}) {
    g.gameMode = mode;
    scribble();
    const Surface before = g.s.Buffer1;
    t.host.expose();
    EXPECT_TRUE(sameInView(t.layer(), g.s.Buffer1)) << "mode " << mode;
    EXPECT_TRUE(sameInView(before, g.s.Buffer1)) << "a repaint never changes the composed scene";
  }

  // In the middle of an opening box the repaint shows the frame drawn last, box and all.
  grpl(g, "pics\\green.qzj");
  画面エフェクト初期(g, kEffectOpen);
  画面エフェクト処理(g);
  画面エフェクト処理(g);
  ASSERT_EQ(g.effectType, kEffectOpen);
  scribble();
  t.host.expose();
  EXPECT_TRUE(sameInView(t.layer(), g.s.Buffer1));
  const int shown = inView(t.layer(), kGreen);
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, kW * kH);
}

TEST(Effects, FrameCountsSizesAndFinalFrames) {
  struct Case {
    int speedClass;
    Effect type;
    int frames;
    double firstSize;
    int firstWidth, firstHeight;  // of the first frame's box, for the opening
  } cases[] = {
      {0, kEffectOpen, 8, 35, 261, 70},  {1, kEffectOpen, 8, 35, 261, 70},  {2, kEffectOpen, 55, 5, 201, 10},
      {0, kEffectClose, 8, 236.5, 0, 0}, {1, kEffectClose, 8, 236.5, 0, 0}, {2, kEffectClose, 55, 266.5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.speedClass) + ", effect " + std::to_string(number(c.type)));
    PictureGame t(c.speedClass);
    auto& g = t.g();
    // The closing box starts from the picture on screen, the opening box from black.
    if (c.type == kEffectClose) grpl2(g, "pics\\green.qzj");
    grpl(g, "pics\\green.qzj");
    総合(g, kModeStaffRoll);  // armed from the staff roll's 16-ms pace, say
    画面エフェクト初期(g, c.type);
    EXPECT_EQ(t.host.timers.interval(TimerId::total), c.speedClass == 2 ? 10 : 1);
    EXPECT_EQ(g.effectSize, c.type == kEffectOpen ? 0 : 271.5);

    std::vector<double> sizes;
    int calls = 0;
    bool done = false;
    while (!done && calls < 100) {
      done = 画面エフェクト処理(g);
      ++calls;
      if (done) break;
      sizes.push_back(g.effectSize);
      EXPECT_TRUE(sameInView(t.layer(), g.s.Buffer1)) << "frame " << calls;
      if (calls == 1 && c.type == kEffectOpen) {
        EXPECT_EQ(g.effectSize, c.firstSize);
        const Box b = whiteBox(g.s.efect);
        EXPECT_EQ(b.right - b.left + 1, c.firstWidth);
        EXPECT_EQ(b.bottom - b.top + 1, c.firstHeight);
        EXPECT_EQ(b.count, c.firstWidth * c.firstHeight) << "one solid box";
        EXPECT_EQ((b.left + b.right + 1) / 2.0, 367.5);
        EXPECT_EQ((b.top + b.bottom + 1) / 2.0, 272.0);
        EXPECT_EQ(inView(g.s.Buffer1, kGreen), b.count) << "the picture shows through the box only";
        EXPECT_EQ(inView(t.layer(), kGreen), b.count);
      }
      if (calls == 1 && c.type == kEffectClose) {
        EXPECT_EQ(g.effectSize, c.firstSize);
      }
    }
    EXPECT_EQ(calls, c.frames + 1) << "the frames, then one tick to move on";
    EXPECT_EQ(int(sizes.size()), c.frames);
    EXPECT_TRUE(done);
    EXPECT_EQ(g.effectType, kEffectNone);
    EXPECT_EQ(t.host.timers.interval(TimerId::total), 50);
    // Each frame changes the size by the same amount.
    for (std::size_t k = 1; k < sizes.size(); ++k)
      EXPECT_EQ(std::abs(sizes[k] - sizes[k - 1]), c.speedClass == 2 ? 5 : 35) << k;

    const Pixel last = c.type == kEffectOpen ? kGreen : 0;
    EXPECT_EQ(inView(g.s.Buffer1, last), kW * kH);
    EXPECT_EQ(inView(t.layer(), last), kW * kH);
    EXPECT_EQ(inView(g.s.buffer2, kGreen), kW * kH) << "effects never draw into the picture";
  }
}

TEST(Effects, ClosingFramesShrinkAroundTheCentre) {
  PictureGame t(0);
  auto& g = t.g();
  grpl2(g, "pics\\green.qzj");
  画面エフェクト初期(g, kEffectClose);
  int previous = kW * kH;
  for (int frame = 1; frame <= 7; ++frame) {
    画面エフェクト処理(g);
    const Box b = whiteBox(g.s.efect);
    EXPECT_LT(b.count, previous) << frame;
    previous = b.count;
    EXPECT_EQ(b.count, (b.right - b.left + 1) * (b.bottom - b.top + 1)) << frame;
    // Whole-pixel corners of a box centred on (367.5, 272): off by at most one pixel.
    EXPECT_NEAR((b.left + b.right + 1) / 2.0, 367.5, 1.0) << frame;
    EXPECT_NEAR((b.top + b.bottom + 1) / 2.0, 272.0, 1.0) << frame;
    EXPECT_NEAR(b.bottom - b.top + 1, 2 * g.effectSize, 1.0) << frame;
  }
  画面エフェクト処理(g);
  EXPECT_EQ(g.effectType, kEffectNone);
  EXPECT_EQ(whiteBox(g.s.efect).count, 0);
}

TEST(Effects, OverlaysStayVisibleAboveTheEffect) {
  PictureGame t(0);
  auto& g = t.g();
  Surface& box = g.s.msgbx;
  box.penMode = platform::R2_COPYPEN;
  box.penColor = rgb(255, 0, 255);
  fillBox(box, 0, 0, box.width() - 1, box.height() - 1);
  box.show(true);
  grpl(g, "pics\\green.qzj");
  画面エフェクト初期(g, kEffectOpen);
  const int inner = box.width() * box.height();
  for (int frame = 0; frame < 9; ++frame) {
    画面エフェクト処理(g);
    const Surface shot = t.host.capture();
    EXPECT_TRUE(box.visible);
    EXPECT_EQ(countPixels(shot, box.left + 2, box.top + 2, box.left + 1 + box.width(), box.top + 1 + box.height(),
                          rgb(255, 0, 255)),
              inner)
        << "frame " << frame;
  }
  EXPECT_EQ(countPixels(g.s.Buffer1, box.left + 2, box.top + 2, box.left + 1 + box.width(), box.top + 1 + box.height(),
                        kGreen),
            inner)
      << "under the overlay the scene is composed as everywhere else";
}

TEST(Effects, NothingArmedMovesOnAtOnceAndArmingReplaces) {
  PictureGame t;
  auto& g = t.g();
  総合(g, kModeStaffRoll);
  EXPECT_TRUE(画面エフェクト処理(g));
  EXPECT_EQ(t.host.timers.interval(TimerId::total), 50);

  // A closing box armed while an opening box runs takes over from the next frame.
  grpl(g, "pics\\green.qzj");
  g.settings.speedClass = kSpeedSlow;
  画面エフェクト初期(g, kEffectOpen);
  画面エフェクト処理(g);
  画面エフェクト処理(g);
  EXPECT_EQ(g.effectSize, 70);
  画面エフェクト初期(g, kEffectClose);
  画面エフェクト処理(g);
  EXPECT_EQ(g.effectType, kEffectClose);
  EXPECT_EQ(g.effectSize, 236.5);

  // A frame with nothing armed draws nothing.
  g.effectType = kEffectNone;
  const std::uint64_t generation = g.s.Buffer1.generation();
  画面エフェクト処理2(g);
  EXPECT_EQ(g.s.Buffer1.generation(), generation);
}

TEST(Effects, AStepRedrawsOnlyWhereTheBoxMovedAndLeavesWhatAWholeStepLeaves) {
  // Two games side by side: one steps as it will, the other forgets between steps what the
  // last one left, so every step of it is drawn whole. After every step the mask, the
  // picture, its source and the window must be the same pixels, also when something draws on
  // one of them halfway through.
  enum Meddling { nothing, onSource, onMask, onPicture, onWindow, maskPen };
  struct Case {
    const char* what;
    int speedClass;
    Effect type;
    Meddling meddling;
  } cases[] = {
      {"opening", 2, kEffectOpen, nothing},
      {"closing", 0, kEffectClose, nothing},
      {"a new picture under the box", 2, kEffectOpen, onSource},
      {"a mark in the mask", 2, kEffectClose, onMask},
      {"a mark in the picture", 0, kEffectOpen, onPicture},
      {"a mark in the window", 2, kEffectOpen, onWindow},
      {"a mask drawn with the masking pen", 2, kEffectOpen, maskPen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureGame step(c.speedClass), whole(c.speedClass);
    for (PictureGame* t : {&step, &whole}) {
      auto& g = t->g();
      grpl2(g, "pics\\green.qzj");
      grpl(g, "pics\\blue.qzj");
      画面エフェクト初期(g, c.type);
    }
    for (int frame = 1; frame <= 60; ++frame) {
      if (frame == 4) {
        for (PictureGame* t : {&step, &whole}) {
          auto& g = t->g();
          Surface* target = c.meddling == onSource    ? &g.s.buffer2
                            : c.meddling == onMask    ? &g.s.efect
                            : c.meddling == onPicture ? &g.s.Buffer1
                            : c.meddling == onWindow  ? &t->layer()
                                                      : nullptr;
          if (target) {
            const int pen = target->penMode;
            target->penMode = platform::R2_COPYPEN;
            target->penColor = rgb(250, 10, 10);
            fillBox(*target, 300, 200, 420, 330);
            target->penMode = pen;
          }
          if (c.meddling == maskPen) g.s.efect.penMode = platform::R2_MASKPEN;
        }
      }
      whole.g().effectTrace.valid = false;
      const bool stepDone = 画面エフェクト処理(step.g());
      const bool wholeDone = 画面エフェクト処理(whole.g());
      ASSERT_EQ(stepDone, wholeDone) << "frame " << frame;
      ASSERT_TRUE(samePixels(step.g().s.efect, whole.g().s.efect)) << "mask, frame " << frame;
      ASSERT_TRUE(samePixels(step.g().s.Buffer1, whole.g().s.Buffer1)) << "picture, frame " << frame;
      ASSERT_TRUE(samePixels(step.g().s.buffer2, whole.g().s.buffer2)) << "source, frame " << frame;
      ASSERT_TRUE(samePixels(step.layer(), whole.layer())) << "window, frame " << frame;
      EXPECT_EQ(step.g().s.efect.penColor, whole.g().s.efect.penColor) << "frame " << frame;
      if (stepDone) break;
    }
  }
}

TEST(Effects, RunOnTheGameTimerAtTheirPace) {
  // Through the timer: the notice's opening box at class 2 takes 55 ten-millisecond frames.
  TestGame t(TestGameOptions{.speedClass = 2});
  auto& g = t.g();
  t.host.ticks(1);  // step 1 loads the notice and arms the box
  ASSERT_EQ(g.script.scriptStep, 2);
  const std::int64_t start = t.host.timers.now();
  ASSERT_TRUE(t.tickUntil([&] { return g.script.scriptStep != 2; }, 200));
  EXPECT_EQ(t.host.timers.now() - start, 56 * 10);
  EXPECT_EQ(t.host.timers.interval(TimerId::total), 50);
}

TEST(Composition, AndAndXorAgreeWithPixelByPixelAtEveryWidthAndOverlap) {
  // The full-screen combines run eight pixels at a time; every width, offset and overlap
  // within one surface must give what one pixel at a time gives.
  auto value = [](int x, int y, int seed) { return Pixel((x * 2654435761u + y * 40503u + seed * 977u) & 0xFFFFFF); };
  auto filled = [&](int w, int h, int seed) {
    Surface s("s", w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) s.row(y)[x] = value(x, y, seed);
    return s;
  };
  for (platform::Rop rop : {platform::Rop::SrcAnd, platform::Rop::SrcInvert}) {
    auto op = [rop](Pixel d, Pixel s) { return rop == platform::Rop::SrcAnd ? d & s : d ^ s; };
    for (int w = 1; w <= 21; ++w)
      for (int dx = 0; dx < 3; ++dx) {
        Surface src = filled(40, 3, 1), dst = filled(40, 3, 2);
        bitBlt(dst, dx, 1, w, 1, src, 2, 0, rop);
        for (int x = 0; x < 40; ++x) {
          const bool inside = x >= dx && x < dx + w;
          ASSERT_EQ(dst.at(x, 1), inside ? op(value(x, 1, 2), value(x - dx + 2, 0, 1)) : value(x, 1, 2))
              << "width " << w << ", x " << x;
        }
      }
    // Within one row of one surface, shifted either way by less than the width.
    for (int shift : {-5, -1, 1, 3, 9}) {
      Surface s = filled(40, 1, 3);
      const Surface before = s;
      bitBlt(s, 10 + shift, 0, 17, 1, s, 10, 0, rop);
      for (int x = 0; x < 17; ++x) {
        // The source is read as it was before the copy, as the original platform's blits do.
        ASSERT_EQ(s.at(10 + shift + x, 0), op(before.at(10 + shift + x, 0), before.at(10 + x, 0)))
            << "shift " << shift << ", x " << x;
      }
    }
  }
}
