// The window's size and fullscreen state, kept between runs.
#include "platform/host/window_memory.h"

#include <charconv>
#include <cstdio>

#include "platform/files/files.h"

namespace platform {
namespace {

// Sizes above this on either side are refused by parseWindowMemory, just like zero or negative
// ones.
constexpr int kLargest = 32768;
// A window.conf longer than this many bytes is not read at all, so loading gives nothing.
constexpr std::size_t kWindowConfLimit = 4096;

// The whole text must be the number: "640" gives 640, but "640 ", "+640", "6.4" or an empty value
// give nothing, and the caller then skips that line.
std::optional<int> wholeNumber(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

// A key named twice keeps its last value, and any fullscreen or maximized value other than 0
// counts as true: "width=800\nheight=600\nfullscreen=2" gives 800 x 600, fullscreen.
std::optional<WindowMemory> parseWindowMemory(std::string_view text) {
  WindowMemory m;
  for (const std::string& line : splitLines(text)) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string_view key = std::string_view(line).substr(0, eq);
    const std::optional<int> v = wholeNumber(std::string_view(line).substr(eq + 1));
    if (!v) continue;
    if (key == "width")
      m.width = *v;
    else if (key == "height")
      m.height = *v;
    else if (key == "fullscreen")
      m.fullscreen = *v != 0;
    else if (key == "maximized")
      m.maximized = *v != 0;
  }
  // width and height start at 0, so a file with no width or no height line ends here with nothing.
  if (m.width <= 0 || m.height <= 0 || m.width > kLargest || m.height > kLargest) return std::nullopt;
  return m;
}

// fullscreen is always written, but maximized only when true, because a missing line parses as
// false.
std::string formatWindowMemory(const WindowMemory& m) {
  return "width=" + std::to_string(m.width) + "\nheight=" + std::to_string(m.height) +
         "\nfullscreen=" + (m.fullscreen ? "1" : "0") + "\n" + (m.maximized ? "maximized=1\n" : "");
}

std::optional<WindowMemory> loadWindowMemory(const std::filesystem::path& configFolder) {
  if (configFolder.empty()) return std::nullopt;
  // Three short lines; anything longer, or not a plain file, is not ours.
  const std::optional<std::string> bytes = readRegularFile(configFolder / "window.conf", kWindowConfLimit).bytes;
  if (!bytes) return std::nullopt;
  return parseWindowMemory(*bytes);
}

// A failure to make the folder is not reported by itself: it surfaces as the write failing, and
// success is the write returning an empty result.
bool saveWindowMemory(const std::filesystem::path& configFolder, const WindowMemory& m) {
  if (configFolder.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(configFolder, ec);
  return GameFolder(configFolder).writeBytesAtomically("window.conf", formatWindowMemory(m)).empty();
}

}  // namespace platform
