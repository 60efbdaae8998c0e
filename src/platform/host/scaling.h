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

// Where the picture goes in a drawable of `drawW` x `drawH` pixels: the letterbox, except
// that a whole multiple leaving under 4 pixels over on each side is taken as it is (a
// window sized in desktop units on a scaled desktop rounds up by a pixel or two).
ViewRect pictureView(int drawW, int drawH);

// Whether `view` shows the picture at a whole multiple of its size (drawn sharp).
bool isWholeMultiple(const ViewRect& view);

// A window size in the desktop's window units.
struct WindowSize {
  int w = 0, h = 0;
  bool operator==(const WindowSize&) const = default;
};

// The window for the picture at the largest whole scale that fits `usableW` x `usableH`
// units of desktop when one unit is `density` pixels (2 on a desktop scaled to 200%):
// rounded up, so that the drawable holds the whole multiple.
WindowSize startWindowSize(int usableW, int usableH, float density);

// The largest whole scale (at least 1) whose window fits `usableW` x `usableH` units of
// desktop at `density` pixels a unit: the scale startWindowSize() opens at.
int largestWindowScale(int usableW, int usableH, float density);

// The window, in units of `density` pixels, that shows the picture at `scale` times its size
// in pixels: rounded up, as startWindowSize() rounds.
WindowSize windowSizeFor(int scale, float density);

// The whole multiple the picture is shown at in a drawable of `drawW` x `drawH` pixels
// (as pictureView() places it); 0 between whole multiples.
int shownScale(int drawW, int drawH);

// A point in the picture, in its own 731 x 544 pixels.
struct PicturePoint {
  int x = 0, y = 0;
  bool operator==(const PicturePoint&) const = default;
};

// The picture pixel under window pixel (`x`, `y`) for a picture drawn at `view`; nothing
// when the point is on a bar or outside the window.
std::optional<PicturePoint> toPicture(const ViewRect& view, int x, int y);

}  // namespace platform
