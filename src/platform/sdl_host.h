// The SDL host: the game in a real window, for players.
#pragma once
#include <memory>

#include "platform/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// A fixed 731 x 544 window at (0, 0) with the game's caption. The main loop sleeps until
// the next timer deadline or event, fires timers, forwards keys with the desktop's
// virtual-key codes (auto-repeat included), and presents a frame only when the window's
// picture changed.
class SdlHost : public Platform {
 public:
  SdlHost();
  ~SdlHost() override;
  // Runs the game until the window is closed; returns the exit status.
  int run(Handlers& game);

  Media& media() override;
  bool anotherCopyRunning() override;
  void quit(int status) override;
  [[noreturn]] void fatal(const Message& message) override;

 private:
  void present();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<Media> media_;
  int lockSocket_ = -1;
  std::optional<int> quitStatus_;
  std::uint64_t presented_ = ~0ull;
  Surface frame_{"frame", SurfaceKind::OffScreen, kClientWidth, kClientHeight};  // what was last presented
};

// Columns of text an error box holds in a line: some 600 pixels in the desktop's box font.
constexpr int kErrorBoxColumns = 72;
// Shows `text` in a box of its own, centred on the screen, its lines wrapped to
// kErrorBoxColumns; false when no box could be shown. `flags` are SDL's message box flags.
bool showErrorBox(unsigned flags, const std::string& text);

// The desktop's virtual-key code for an SDL key (0 for none).
int virtualKeyFor(int sdlKeycode);

}  // namespace platform
