// Screen effects: the opening and the closing box.
#include <cmath>

#include "frame/frame.h"
#include "frame/ids.h"

using platform::TimerId;

namespace {
constexpr double kFullyOpen = 271.5;  // half the 543-pixel height of the effect area
}

void 画面エフェクト初期(GameState& g, Effect a) {
  g.effectType = a;
  g.platform.timers.setInterval(TimerId::total, g.settings.effectInterval[g.settings.speedClass]);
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

void 画面エフェクト処理2(GameState& g) {
  if (g.effectType == kEffectNone) return;
  const double step = 5.0 * g.settings.effectStepFactor[g.settings.speedClass];
  if (g.effectType == kEffectOpen && g.effectSize < kFullyOpen) g.effectSize += step;
  if (g.effectType == kEffectClose && g.effectSize > 0) g.effectSize -= step;

  Surface& mask = g.s.efect;
  mask.penColor = 0;
  fillBox(mask, 0, 0, 735, 543);
  if (g.effectType == kEffectOpen || (g.effectType == kEffectClose && g.effectSize > 0)) {
    // The far corner is outside the box, as with the original platform's rectangles: at size 35 the
    // box is 261 x 70 around (367.5, 272). Corners land on .5 while closing; lround takes
    // them half away from zero on both sides, so the box keeps its width and height.
    mask.penColor = platform::rgb(255, 255, 255);
    const int left = int(std::lround(272 - g.effectSize)), top = left;
    const int right = int(std::lround(463 + g.effectSize)), bottom = int(std::lround(272 + g.effectSize));
    fillBox(mask, left, top, right - 1, bottom - 1);
  } else {
    g.effectType = kEffectNone;
  }
  if (g.effectType == kEffectOpen && g.effectSize > kFullyOpen) g.effectType = kEffectNone;

  // The picture under the mask: one pass for what was a copy and then an AND.
  platform::maskedCopy(g.s.Buffer1, g.s.buffer2, mask, 800, 576);
  画面描き換え(g);
}
