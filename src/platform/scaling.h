// Where the game's 731 x 544 picture sits in a window of any size, and back again.
#pragma once
#include <optional>

namespace platform {

// A rectangle in window pixels.
struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ViewRect&) const = default;
};

// The largest rectangle of the picture's aspect ratio that fits a window of `windowW` x
// `windowH` pixels, centred, with black bars on the sides left over. A whole multiple of
// the picture when one fits exactly. An empty window gives an empty rectangle.
ViewRect letterbox(int windowW, int windowH);

// The largest whole-number scale (at least 1) at which the picture fits `usableW` x
// `usableH` pixels of desktop.
int wholeScaleFor(int usableW, int usableH);

// A point in the picture, in its own 731 x 544 pixels.
struct PicturePoint {
  int x = 0, y = 0;
  bool operator==(const PicturePoint&) const = default;
};

// The picture pixel under window pixel (`x`, `y`) for a picture drawn at `view`; nothing
// when the point is on a bar or outside the window.
std::optional<PicturePoint> toPicture(const ViewRect& view, int x, int y);

}  // namespace platform
