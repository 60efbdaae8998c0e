// Small pictures written by tests into a game folder.
#pragma once
#include <filesystem>

#include "platform/pictures/surface.h"

namespace testing_support {

// Writes a w x h PNG of one colour (or, with `stripes`, vertical stripes of that colour and
// black every 8 pixels) at `file`.
void writePicture(const std::filesystem::path& file, int w, int h, platform::Pixel colour, bool stripes = false);

// Counts the pixels of `s` inside the box (x1, y1)-(x2, y2), both inclusive, that equal `c`.
int countPixels(const platform::Surface& s, int x1, int y1, int x2, int y2, platform::Pixel c);

// True when both surfaces have the same size and the same pixels.
bool samePixels(const platform::Surface& a, const platform::Surface& b);

}  // namespace testing_support
