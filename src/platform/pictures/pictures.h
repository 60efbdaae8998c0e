// Picture files into surfaces.
#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/message.h"
#include "platform/pictures/surface.h"

namespace platform {

// Loads a picture file into `into`, which takes the picture's size, in the surfaces' pixel
// format. The file is read whole, checked (see checkPicture: PNG recognised by its content,
// never by its name, at most 4096 x 4096) and decoded from memory. `into` shares the decoded
// picture with the cache until it is first drawn on. Returns why the file could not be
// loaded, empty on success; on failure `into` is left as it was.
Message loadPicture(const std::filesystem::path& file, Surface& into);

// A decoded picture shared with the process's picture cache, or why there is none.
struct Picture {
  std::shared_ptr<const Surface> surface;
  Message why;
};
// The same read and checks as loadPicture, without a copy: a picture already decoded from the
// same bytes is shared. The cache keeps the most recently used pictures within a bound.
Picture sharedPicture(const std::filesystem::path& file);

// Decodes `files` into the cache on a thread of its own, in their order, and returns at once:
// pictures about to be shown are then ready when they are asked for. A file already asked
// for ahead is skipped; one that cannot be read or decoded is left for sharedPicture to
// report. sharedPicture waits for a picture being decoded ahead rather than decode it twice.
void decodeAhead(std::vector<std::filesystem::path> files);

}  // namespace platform
