// Surfaces into PNG files: the screenshot's writer.
#pragma once
#include <string>

#include "platform/pictures/surface.h"

namespace platform {

// The largest whole multiple a picture is written at: 731 x 544 becomes 5848 x 4352.
constexpr int kLargestPngScale = 8;

// The PNG file of `picture` scaled up by `scale` (clamped to 1..kLargestPngScale), each pixel
// a scale x scale square: 8-bit RGB without alpha, not interlaced, every row with the Sub
// filter, one zlib stream in IDAT chunks of at most 1 MiB, then IEND. Empty for a picture
// with no pixels. Throws std::runtime_error should zlib fail (only when memory runs out).
// The game's own decoder reads pictures up to kLargestPictureSide: the game's picture
// above 5 times is written for other programs only.
std::string encodePng(const Surface& picture, int scale);

}  // namespace platform
