// Screen effects: the opening and the closing box.
#include <algorithm>
#include <cmath>

#include "frame/frame.h"
#include "frame/ids.h"

using platform::PenMode;
using platform::Rop;
using platform::TimerId;

namespace {
constexpr double kFullyOpen = 271.5;  // half the 543-pixel height of the effect area
}

void 画面エフェクト初期(GameState& g, Effect a) {
  g.effectType = a;
  g.platform.timers.setInterval(TimerId::total, g.settings.effectInterval[number(g.settings.speedClass)]);
  g.effectSize = a == kEffectOpen ? 0 : kFullyOpen;
}

bool 画面エフェクト処理(GameState& g) {
  if (g.effectType != kEffectNone) {
    画面エフェクト処理2(g);
    return false;
  }
  g.platform.timers.setInterval(TimerId::total, kTickMs);
  return true;
}

namespace {

// A half-open rectangle of pixels.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return left >= right || top >= bottom; }
};

Box intersection(const Box& a, const Box& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The area the mask is blacked over, and the one the picture and the window are redrawn over.
constexpr Box kMaskFill{0, 0, 736, 544};
constexpr Box kRedrawn{0, 0, 800, 576};

// One step over `area` alone: the mask as the whole step leaves it there (white in the box,
// black elsewhere in its fill), then the picture under it and the window, as in a whole step.
void redrawArea(GameState& g, const Box& area, const Box& box) {
  if (area.empty()) return;
  Surface& mask = g.s.efect;
  if (const Box black = intersection(area, kMaskFill); !black.empty()) {
    mask.penColor = 0;
    fillBox(mask, black.left, black.top, black.right - 1, black.bottom - 1);
  }
  if (const Box white = intersection(area, box); !white.empty()) {
    mask.penColor = platform::rgb(255, 255, 255);
    fillBox(mask, white.left, white.top, white.right - 1, white.bottom - 1);
  }
  const Box r = intersection(area, kRedrawn);
  if (r.empty()) return;
  const int w = r.right - r.left, h = r.bottom - r.top;
  bitBlt(g.s.Buffer1, r.left, r.top, w, h, g.s.buffer2, r.left, r.top, Rop::SrcCopy);
  bitBlt(g.s.Buffer1, r.left, r.top, w, h, mask, r.left, r.top, Rop::SrcAnd);
  bitBlt(g.platform.window.layer, r.left, r.top, w, h, g.s.Buffer1, r.left, r.top, Rop::SrcCopy);
}

// Pixels in neither box keep what the last step gave them, and so do pixels in both (white
// in the mask either way): only the two boxes' difference changes, at most four bands.
void redrawDifference(GameState& g, const Box& was, const Box& now) {
  const Box whole = was.empty()   ? now
                    : now.empty() ? was
                                  : Box{std::min(was.left, now.left), std::min(was.top, now.top),
                                        std::max(was.right, now.right), std::max(was.bottom, now.bottom)};
  const Box same = intersection(was, now);
  if (same.empty()) {
    redrawArea(g, whole, now);
    return;
  }
  redrawArea(g, {whole.left, whole.top, whole.right, same.top}, now);
  redrawArea(g, {whole.left, same.bottom, whole.right, whole.bottom}, now);
  redrawArea(g, {whole.left, same.top, same.left, same.bottom}, now);
  redrawArea(g, {same.right, same.top, whole.right, same.bottom}, now);
}

}  // namespace

void 画面エフェクト処理2(GameState& g) {
  if (g.effectType == kEffectNone) return;
  const double step = 5.0 * g.settings.effectStepFactor[number(g.settings.speedClass)];
  if (g.effectType == kEffectOpen && g.effectSize < kFullyOpen) g.effectSize += step;
  if (g.effectType == kEffectClose && g.effectSize > 0) g.effectSize -= step;

  Surface& mask = g.s.efect;
  Box box;
  if (g.effectType == kEffectOpen || (g.effectType == kEffectClose && g.effectSize > 0)) {
    // The far corner is outside the box, as with the original platform's rectangles: at size 35 the
    // box is 261 x 70 around (367.5, 272). Corners land on .5 while closing; lround takes
    // them half away from zero on both sides, so the box keeps its width and height.
    const int left = int(std::lround(272 - g.effectSize)), top = left;
    const int right = int(std::lround(463 + g.effectSize)), bottom = int(std::lround(272 + g.effectSize));
    box = intersection({left, top, right, bottom}, {0, 0, mask.width(), mask.height()});
  } else {
    g.effectType = kEffectNone;
  }
  if (g.effectType == kEffectOpen && g.effectSize > kFullyOpen) g.effectType = kEffectNone;

  GameState::EffectTrace& trace = g.effectTrace;
  Surface& layer = g.platform.window.layer;
  const bool unchanged = trace.valid && mask.penMode == PenMode::R2_COPYPEN && mask.generation() == trace.mask &&
                         g.s.Buffer1.generation() == trace.picture && g.s.buffer2.generation() == trace.source &&
                         layer.generation() == trace.layer;
  if (unchanged) {
    redrawDifference(g, {trace.left, trace.top, trace.right, trace.bottom}, box);
    mask.penColor = box.empty() ? 0 : platform::rgb(255, 255, 255);
    // Whatever moved, the step is one: the host sees every surface changed, as after a whole step.
    mask.touch();
    g.s.Buffer1.touch();
    layer.touch();
  } else {
    mask.penColor = 0;
    fillBox(mask, kMaskFill.left, kMaskFill.top, kMaskFill.right - 1, kMaskFill.bottom - 1);
    if (!box.empty()) {
      mask.penColor = platform::rgb(255, 255, 255);
      fillBox(mask, box.left, box.top, box.right - 1, box.bottom - 1);
    }
    // The picture under the mask: one pass for what was a copy and then an AND.
    platform::maskedCopy(g.s.Buffer1, g.s.buffer2, mask, kRedrawn.right, kRedrawn.bottom);
    画面描き換え(g);
  }
  // A mask drawn with another pen than the copy pen depends on what was there: no trace.
  trace = {mask.penMode == PenMode::R2_COPYPEN,
           box.left,
           box.top,
           box.right,
           box.bottom,
           mask.generation(),
           g.s.Buffer1.generation(),
           g.s.buffer2.generation(),
           layer.generation()};
}
