// PNG pictures into surfaces.
#pragma once
#include <string>
#include <string_view>

#include "platform/pictures/surface.h"

namespace platform {

// Decodes a PNG whose chunks checkPicture has accepted into `into`, which takes its size, as
// 0x00RRGGBB: palettes and grey expanded, alpha and 16-bit precision dropped. The common
// kinds (8 bits per sample, not interlaced) are inflated by libdeflate and unfiltered here,
// about twice as fast as libpng; everything else, and every file that is not quite right,
// goes to libpng, whose word on a damaged file is the one reported. Returns why the picture
// could not be decoded, empty on success; on failure `into` is left empty.
std::string decodePng(std::string_view bytes, Surface& into);

// The same through libpng alone: the reference the quick path must match pixel for pixel.
std::string decodePngWithLibpng(std::string_view bytes, Surface& into);

}  // namespace platform
