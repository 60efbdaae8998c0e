// The window's size and fullscreen state, kept between runs in the per-user config folder.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The size is the windowed one (in the desktop's window units), also while fullscreen, so
// leaving fullscreen gives back the window the player had.
struct WindowMemory {
  int width = 0, height = 0;
  bool fullscreen = false;
  bool maximized = false;  // the size is then the one to go back to
  bool operator==(const WindowMemory&) const = default;
};

// "key=value" lines: width, height, fullscreen (0 or 1), and maximized=1 when it was. Unknown keys and bad lines are
// skipped; nothing when no usable size is left (missing, zero or negative, absurdly large).
std::optional<WindowMemory> parseWindowMemory(std::string_view text);
// The same lines written out.
std::string formatWindowMemory(const WindowMemory& m);

// The file "window.conf" in `configFolder`; reading gives nothing when it is missing or
// unusable, writing makes the folder and replaces the file in one step (false on failure).
std::optional<WindowMemory> loadWindowMemory(const std::filesystem::path& configFolder);
bool saveWindowMemory(const std::filesystem::path& configFolder, const WindowMemory& m);

}  // namespace platform
