// Where the game's picture sits in a window of any size, and back again.
#include "platform/host/scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/host/window.h"

namespace platform {

ViewRect letterbox(int windowW, int windowH) {
  if (windowW <= 0 || windowH <= 0) return {};
  // Compare windowW / windowH with the picture's ratio in integers, so no rounding decides the side.
  ViewRect r;
  // Cross-multiplied in 64 bits. For a 1462 x 1000 window, 795328 is at least 731000, so h is
  // 1000, w is 1343 and x is 59.
  if (std::int64_t(windowW) * kClientHeight >= std::int64_t(windowH) * kClientWidth) {
    r.h = windowH;
    // Integer division truncates, so the rectangle never exceeds the window.
    r.w = int(std::int64_t(windowH) * kClientWidth / kClientHeight);
  } else {
    r.w = windowW;
    r.h = int(std::int64_t(windowW) * kClientHeight / kClientWidth);
  }
  r.x = (windowW - r.w) / 2;
  r.y = (windowH - r.h) / 2;
  return r;
}

int wholeScaleFor(int usableW, int usableH) {
  // A desktop smaller than the picture still gets scale 1.
  return std::max(1, std::min(usableW / kClientWidth, usableH / kClientHeight));
}

ViewRect pictureView(int drawW, int drawH) {
  constexpr int kSnap = 4;
  const int s = std::min(drawW / kClientWidth, drawH / kClientHeight);
  // For a 1464 x 1090 drawable, s is 2 and 2 pixels are left over each way, so the view is {1, 1,
  // 1462, 1088}.
  if (s >= 1 && drawW - s * kClientWidth < kSnap && drawH - s * kClientHeight < kSnap)
    return {(drawW - s * kClientWidth) / 2, (drawH - s * kClientHeight) / 2, s * kClientWidth, s * kClientHeight};
  return letterbox(drawW, drawH);
}

bool isWholeMultiple(const ViewRect& view) {
  if (view.w <= 0 || view.w % kClientWidth != 0) return false;
  return view.h == view.w / kClientWidth * kClientHeight;
}

WindowSize startWindowSize(int usableW, int usableH, float density) {
  return windowSizeFor(largestWindowScale(usableW, usableH, density), density);
}

int largestWindowScale(int usableW, int usableH, float density) {
  // This also catches NaN, zero and negative densities.
  if (!(density > 0)) density = 1;
  return wholeScaleFor(int(usableW * density), int(usableH * density));
}

WindowSize windowSizeFor(int scale, float density) {
  if (!(density > 0)) density = 1;
  // The small subtraction keeps float error from rounding an exact quotient up. Scale 2 at density
  // 2 gives 731, not 732.
  return {int(std::ceil(scale * kClientWidth / density - 1e-3f)),
          int(std::ceil(scale * kClientHeight / density - 1e-3f))};
}

int shownScale(int drawW, int drawH) {
  const ViewRect view = pictureView(drawW, drawH);
  return isWholeMultiple(view) ? view.w / kClientWidth : 0;
}

std::optional<PicturePoint> toPicture(const ViewRect& view, int x, int y) {
  if (view.w <= 0 || view.h <= 0) return std::nullopt;
  // Bounds are half-open: the first pixel past the view is outside.
  if (x < view.x || y < view.y || x >= view.x + view.w || y >= view.y + view.h) return std::nullopt;
  // In 64 bits. In view {59, 0, 1343, 1000}, x = 1401 maps to 1342 * 731 / 1343, which is 730.
  const int px = int(std::int64_t(x - view.x) * kClientWidth / view.w);
  const int py = int(std::int64_t(y - view.y) * kClientHeight / view.h);
  return PicturePoint{std::min(px, kClientWidth - 1), std::min(py, kClientHeight - 1)};
}

}  // namespace platform
