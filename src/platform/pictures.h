// Picture files into surfaces.
#pragma once
#include <filesystem>
#include <string>

#include "platform/surface.h"

namespace platform {

// Loads a picture file into `into`, which takes the picture's size, in the surfaces' pixel
// format. The format is recognised from the content (PNG, JPEG, BMP, GIF...), never from
// the name. Returns an error text naming the file and the failure, empty on success; on
// failure `into` is left as it was.
std::string loadPicture(const std::filesystem::path& file, Surface& into);

}  // namespace platform
