// Picture files into surfaces.
#pragma once
#include <filesystem>

#include "platform/message.h"
#include "platform/pictures/surface.h"

namespace platform {

// Loads a picture file into `into`, which takes the picture's size, in the surfaces' pixel
// format. The file is read whole, checked (see checkPicture: PNG recognised by its content,
// never by its name, at most 4096 x 4096) and decoded from memory. Returns why the file
// could not be loaded, empty on success; on failure `into` is left as it was.
Message loadPicture(const std::filesystem::path& file, Surface& into);

}  // namespace platform
