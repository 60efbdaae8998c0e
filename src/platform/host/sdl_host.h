// The SDL host: the game in a real window, for players.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/files/user_folders.h"
#include "platform/host/copy_lock.h"
#include "platform/host/host_keys.h"
#include "platform/host/scaling.h"
#include "platform/host/window_memory.h"
#include "platform/platform.h"

struct SDL_Rect;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlInput;

// A resizable window with the game's caption, opened at the largest whole multiple of the
// picture that fits the desktop (or at the size the player left it), the picture
// letterboxed in it: sharp at whole multiples, smoothly filtered between them. Alt+Enter
// and F11 toggle borderless fullscreen, Ctrl+Q closes and Esc asks for the player's menu,
// none of them reaching the game.
// The main loop sleeps until the next timer deadline or event, fires timers, forwards
// keys with the original platform's virtual-key codes (auto-repeat included), and presents a frame
// only when the picture or the window changed.
class SdlHost : public Platform {
 public:
  struct Options {
    // The game folder; by default the one gameDataFolder() finds for the program.
    std::optional<std::filesystem::path> gameFolder;
    // Where the XDG folders come from.
    Environment env = processEnvironment();
  };
  SdlHost() : SdlHost(Options()) {}
  // Ends the program with a message on standard error when there is no display to open a
  // window on (unless a video driver was chosen explicitly, as tests do).
  explicit SdlHost(Options options);
  ~SdlHost() override;
  // Runs the game until the window is closed; returns the exit status.
  int run(Handlers& game);

  Media& media() override;
  // When set, the media the host makes is handed through this first (the journal wraps it).
  std::function<std::unique_ptr<Media>(std::unique_ptr<Media>)> wrapMedia;
  // Also listens for later copies: one that starts asks this one to raise its window.
  bool anotherCopyRunning() override;
  void quit(int status) override;
  [[noreturn]] void fatal(const Message& message) override;

  // The window as it is; before run() opens it, the window it will open as (the remembered
  // one, on the first display, taken at one pixel a unit). Changes before run() change what
  // it opens; either way they are remembered for the next start.
  WindowMode windowMode() const override;
  // Borderless fullscreen on or off, as F11 toggles it.
  void setFullscreen(bool on) override;
  // Leaves fullscreen and maximised for a window of `scale` times the picture in pixels
  // (clamped to 1 .. largestScale), kept on the desktop.
  void setWindowScale(int scale) override;

  // The window, for tests: null before run() opens it.
  SDL_Window* sdlWindow() const { return window_; }
  // Where the picture was last drawn, in drawable pixels.
  const ViewRect& view() const { return view_; }

 private:
  // Makes the window, hidden, and its renderer.
  void openWindow();
  // What openWindow() opens on a desktop of `usable` (window units) at `density` pixels a
  // unit, from the remembered window and what was asked before it opened.
  WindowMemory plannedWindow(const std::optional<WindowMemory>& memory, const SDL_Rect& usable, float density) const;
  // Pixels a window unit, 1 before the window opens.
  float density() const;
  // The usable part of the window's display (the first display before it opens).
  SDL_Rect usableBounds() const;
  void present(bool force = false);
  void rememberWindow();

  // The game loading while the window is made; joined before the first frame.
  std::thread loader_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* scaled_ = nullptr;  // the picture at the next whole multiple, between whole multiples
  int scaledFactor_ = 0;
  std::unique_ptr<Media> media_;
  std::unique_ptr<SdlInput> input_;  // keys, mouse and pads to the game
  std::filesystem::path configFolder_;
  std::unique_ptr<CopyLock> copyLock_;  // in the lock folder the environment names
  std::uint32_t raiseEvent_ = 0;
  std::optional<int> quitStatus_;
  std::uint64_t presented_ = ~0ull;
  std::uint64_t composed_ = ~0ull;       // the window's generation frame_ holds
  std::string shownCaption_ = kCaption;  // the title the window has
  ViewRect view_;
  HostKeys hostKeys_;
  unsigned ctrlHeld_ = 0;                                // the Ctrl keys held: 1 the left, 2 the right
  WindowMemory windowed_;                                // the windowed size, kept while fullscreen
  std::optional<bool> fullscreenAsked_;                  // asked before the window opened
  std::optional<int> scaleAsked_;                        // likewise
  Surface frame_{"frame", kClientWidth, kClientHeight};  // what was last presented
};

// The original platform's virtual-key code for an SDL key (0 for none).
int virtualKeyFor(int key);

}  // namespace platform
