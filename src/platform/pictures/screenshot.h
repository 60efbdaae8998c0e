// Screenshots: the game's picture saved as a PNG file in the desktop's pictures folder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/pictures/surface.h"

namespace platform {

// On success `file` is the file written and `error` is empty; on failure `file` is empty and
// `error` reads "path: the system's reason" for the folder or file that failed (as the file
// layer's errors do, see fileLayerFailure).
struct ScreenshotResult {
  std::filesystem::path file;
  std::string error;
};

// Saves `picture` scaled up by `scale` (clamped to 1..kLargestPngScale, see encodePng) as
// <picturesFolder>/dicepalace/dicepalace-YYYY-MM-DD-HHMMSS.png, named by `nowSeconds` (Unix
// time) in local time. The folders are made as needed (mode 0755 before the umask). A name
// already taken, by anything, is never written through: the next is tried, "-2", "-3" and on
// up to "-999". The file is written whole and synced; on any failure it is removed again.
ScreenshotResult saveScreenshot(const Surface& picture, int scale, const std::filesystem::path& picturesFolder,
                                std::int64_t nowSeconds);

}  // namespace platform
