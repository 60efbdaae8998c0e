// The SDL host: the game in a real window, for players.
#include "platform/host/sdl_host.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/audio/audio_sdl.h"
#include "platform/host/error_box.h"
#include "platform/host/sdl_input.h"

namespace platform {

int virtualKeyFor(int key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_SPACE: return 32;
    case SDLK_ESCAPE: return 27;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_F5: return VK_F5;
    case SDLK_F9: return VK_F9;
    case SDLK_F12: return VK_F12;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    default: break;
  }
  if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
  if (key >= '0' && key <= '9') return key;
  // Every other key still counts as a key: the waits of the game take any of them.
  return 0xFF;
}

namespace {

// Set on the thread that loads the game while the window is made (see run()).
thread_local bool onLoaderThread = false;

// What fatal() throws on that thread, for the window's thread to show.
struct LoadFailure {
  Message message;
};

// Drivers that open no window anyone can see; SDL falls back to them when no display answers.
bool isInvisibleDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The start-up benchmark (bench/first_frame_bench.cpp) names a descriptor in
// DICEPALACE_FIRST_FRAME_FD and waits on it: one byte once the first frame is presented.
void tellFirstFrame() {
  const char* fd = std::getenv("DICEPALACE_FIRST_FRAME_FD");
  if (!fd || !*fd) return;
  char* end = nullptr;
  const long n = std::strtol(fd, &end, 10);
  if (*end || n < 3 || n > 1024) return;
  (void)!::write(int(n), "1", 1);
  ::close(int(n));
}

// The largest display, in pixels, whose window SDL's own renderer draws (see createRenderer).
constexpr long kLargestSoftwareDisplay = 2560L * 1600L;

// The game composes every frame itself; the window only shows it, blown up. Over X, SDL's own
// renderer copies it through the X server's shared memory and starts no OpenGL driver: where
// that driver draws on the processor anyway (no graphics card, a virtual machine, a remote
// display) its start alone is some 150 ms before the first frame, and each frame costs it two
// to four times as much. On a display larger than 2560 x 1600 a fullscreen frame blown up on
// the processor costs more than the driver's start, and the accelerated renderer draws it.
// A renderer the player chose (SDL_RENDER_DRIVER) is theirs. Null where this does not apply.
SDL_Renderer* createRenderer(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (!driver || std::strcmp(driver, "x11") != 0 || (chosen && *chosen)) return nullptr;
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display) != 0 ||
      long(display.w) * long(display.h) > kLargestSoftwareDisplay)
    return nullptr;
  // The window's own surface, not a texture of a hidden OpenGL renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

SdlHost::SdlHost(Options options) {
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  const std::optional<std::string> chosenDriver = options.env("SDL_VIDEODRIVER");
  const bool driverChosen = chosenDriver && !chosenDriver->empty();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "dicepalace: cannot open a window: %s\n", SDL_GetError());
    std::exit(1);
  }
  if (!driverChosen && isInvisibleDriver(SDL_GetCurrentVideoDriver())) {
    std::fprintf(stderr,
                 "dicepalace: no display found (neither DISPLAY nor WAYLAND_DISPLAY leads to a running "
                 "display server). Start the game from a desktop session.\n");
    SDL_Quit();
    std::exit(1);
  }
  const std::filesystem::path root = options.gameFolder ? *options.gameFolder : gameDataFolder(programFolder());
  folder = gameFolderFor(root, gameFilesWritable(root), userDataFolder(options.env));
  configFolder_ = userConfigFolder(options.env);
  raiseEvent_ = SDL_RegisterEvents(1);
  copyLock_ = std::make_unique<CopyLock>(userLockFolders(options.env), [type = raiseEvent_] {
    SDL_Event e{};
    e.type = type;
    return SDL_PushEvent(&e) == 1;
  });
  random.seedFromClock();
}

SdlHost::~SdlHost() {
  if (loader_.joinable()) loader_.join();
  copyLock_.reset();
  media_.reset();
  input_.reset();
  if (scaled_) SDL_DestroyTexture(scaled_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlHost::anotherCopyRunning() {
  switch (copyLock_->take()) {
    case CopyLock::Outcome::First: return false;
    case CopyLock::Outcome::OtherRaised:
      std::fprintf(stderr, "dicepalace: the game is already running; its window has been brought to the front.\n");
      return true;
    case CopyLock::Outcome::OtherNotRaised:
      std::fprintf(stderr,
                   "dicepalace: the game is already running, but its window could not be brought to the front.\n");
      return true;
  }
  return false;
}

Media& SdlHost::media() {
  if (!media_) {
    media_ = makeSdlMedia(folder, [](const std::string& message) {
      showErrorBox(SDL_MESSAGEBOX_WARNING, {message, message});
    });
    if (wrapMedia) media_ = wrapMedia(std::move(media_));
  }
  return *media_;
}

void SdlHost::quit(int status) { quitStatus_ = status; }

void SdlHost::fatal(const Message& message) {
  // The loading thread hands its failure to the window's thread, which shows it.
  if (onLoaderThread) throw LoadFailure{message};
  // The loading may still run while the window is being made.
  if (loader_.joinable()) loader_.join();
  std::fprintf(stderr, "dicepalace: %s\n", message.english.c_str());
  // A fullscreen window would hide the box.
  if (window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) SDL_HideWindow(window_);
  // A player of another language reads the English.
  showErrorBox(SDL_MESSAGEBOX_ERROR, language == kNativeLanguage ? message : Message{message.english, message.english});
  std::exit(1);
}

SDL_Rect SdlHost::usableBounds() const {
  const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
  SDL_Rect usable{0, 0, kClientWidth, kClientHeight};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
  return usable;
}

float SdlHost::density() const {
  if (!window_) return 1.0f;
  // On a scaled desktop a window unit is more than one pixel; scales are chosen in pixels.
  int unitsW = 0, unitsH = 0, pixelsW = 0, pixelsH = 0;
  SDL_GetWindowSize(window_, &unitsW, &unitsH);
  SDL_GetWindowSizeInPixels(window_, &pixelsW, &pixelsH);
  return unitsW > 0 && pixelsW > 0 ? float(pixelsW) / float(unitsW) : 1.0f;
}

WindowMemory SdlHost::plannedWindow(const std::optional<WindowMemory>& memory, const SDL_Rect& usable,
                                    float density) const {
  WindowMemory plan;
  if (scaleAsked_) {
    const int scale = std::clamp(*scaleAsked_, 1, largestWindowScale(usable.w, usable.h, density));
    const WindowSize size = windowSizeFor(scale, density);
    plan = {size.w, size.h, false, false};
  } else {
    // A remembered size that no longer fits (another monitor) gives way to the fitting one.
    const bool remembered = memory && memory->width <= usable.w && memory->height <= usable.h;
    const WindowSize start = startWindowSize(usable.w, usable.h, density);
    plan = remembered ? *memory : WindowMemory{start.w, start.h, false};
    plan.fullscreen = memory && memory->fullscreen;
    plan.maximized = memory && memory->maximized;
  }
  if (fullscreenAsked_) plan.fullscreen = *fullscreenAsked_;
  return plan;
}

void SdlHost::openWindow() {
  const std::optional<WindowMemory> memory = loadWindowMemory(configFolder_);
  const SDL_Rect usable = usableBounds();
  // Created at its size and place at once: a window manager may not move a window it has
  // already placed.
  windowed_ = plannedWindow(memory, usable, 1.0f);
  window_ =
      SDL_CreateWindow(kCaption, usable.x + std::max(0, (usable.w - windowed_.width) / 2),
                       usable.y + std::max(0, (usable.h - windowed_.height) / 2), windowed_.width, windowed_.height,
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                           (windowed_.maximized ? SDL_WINDOW_MAXIMIZED : 0));
  if (!window_)
    fatal({std::string("The window could not be created: ") + SDL_GetError(),
           std::string("ウィンドウを作れませんでした。\n") + SDL_GetError()});

  const float density = this->density();
  if (density != 1.0f) {
    windowed_ = plannedWindow(memory, usable, density);
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
  }
  SDL_SetWindowMinimumSize(window_, std::max(1, int(kClientWidth / density / 2)),
                           std::max(1, int(kClientHeight / density / 2)));
  if (windowed_.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);

  renderer_ = createRenderer(window_);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_)
    fatal({std::string("The window cannot be drawn: ") + SDL_GetError(),
           std::string("ウィンドウに描画できません。\n") + SDL_GetError()});
  texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, kClientWidth, kClientHeight);
}

void SdlHost::setFullscreen(bool on) {
  if (!window_) {
    fullscreenAsked_ = on;
    return;
  }
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) windowed_.fullscreen = on;
  if (input_) input_->forgetPointer();
  present(true);
}

void SdlHost::setWindowScale(int scale) {
  if (!window_) {
    scaleAsked_ = scale;
    fullscreenAsked_ = false;
    return;
  }
  const SDL_Rect usable = usableBounds();
  const float density = this->density();
  const WindowSize size = windowSizeFor(std::clamp(scale, 1, largestWindowScale(usable.w, usable.h, density)), density);
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
  if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) SDL_RestoreWindow(window_);
  SDL_SetWindowSize(window_, size.w, size.h);
  if (input_) input_->forgetPointer();
  // A window grown past the desktop's edge comes back onto it.
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  const int inX = std::clamp(x, usable.x, std::max(usable.x, usable.x + usable.w - size.w));
  const int inY = std::clamp(y, usable.y, std::max(usable.y, usable.y + usable.h - size.h));
  if (inX != x || inY != y) SDL_SetWindowPosition(window_, inX, inY);
  windowed_ = {size.w, size.h, false, false};
  present(true);
}

WindowMode SdlHost::windowMode() const {
  const SDL_Rect usable = usableBounds();
  const float density = this->density();
  WindowMode mode;
  mode.largestScale = largestWindowScale(usable.w, usable.h, density);
  // Fullscreen or minimised, the scale is the one of the window to go back to.
  auto scaleOf = [density](const WindowMemory& w) {
    if (w.maximized) return 0;
    return shownScale(int(std::lround(w.width * density)), int(std::lround(w.height * density)));
  };
  if (!window_) {
    const WindowMemory plan = plannedWindow(loadWindowMemory(configFolder_), usable, density);
    mode.fullscreen = plan.fullscreen;
    mode.scale = scaleOf(plan);
    return mode;
  }
  const Uint32 flags = SDL_GetWindowFlags(window_);
  mode.fullscreen = flags & SDL_WINDOW_FULLSCREEN;
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) {
    mode.scale = scaleOf(windowed_);
  } else if (flags & SDL_WINDOW_MAXIMIZED) {
    mode.scale = 0;
  } else {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    mode.scale = shownScale(w, h);
  }
  return mode;
}

// Keeps the size of the window as the player left it, unless fullscreen or maximised says
// nothing about the size they chose.
void SdlHost::rememberWindow() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w > 0 && h > 0) windowed_.width = w, windowed_.height = h;
}

void SdlHost::present(bool force) {
  if (!renderer_) return;
  if (window.caption != shownCaption_) {
    shownCaption_ = window.caption;
    SDL_SetWindowTitle(window_, shownCaption_.c_str());
  }
  if (window.generation() != presented_) {
    presented_ = window.generation();
    if (composed_ != presented_) window.captureInto(frame_);
    composed_ = presented_;
    SDL_UpdateTexture(texture_, nullptr, frame_.row(0), frame_.width() * 4);
  } else if (!force) {
    return;
  }
  int w = kClientWidth, h = kClientHeight;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  view_ = pictureView(w, h);
  const SDL_Rect to{view_.x, view_.y, view_.w, view_.h};
  SDL_Texture* source = texture_;
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  if (!isWholeMultiple(view_)) {
    // Between whole multiples the picture is blown up sharp to the next one and brought
    // down from there smoothly: edges soften by a pixel instead of by the whole scale.
    const int factor = (view_.w + kClientWidth - 1) / kClientWidth;
    if (factor != scaledFactor_) {
      if (scaled_) SDL_DestroyTexture(scaled_);
      scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, factor * kClientWidth,
                                  factor * kClientHeight);
      scaledFactor_ = factor;
    }
    if (scaled_ && SDL_SetRenderTarget(renderer_, scaled_) == 0) {
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      source = scaled_;
    }
    SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, source, nullptr, &to);
  SDL_RenderPresent(renderer_);
}

namespace {
// The longest the window's thread spends on work in hand before it looks at its events again.
constexpr std::uint64_t kWorkSliceMs = 25;
}  // namespace

int SdlHost::run(Handlers& game) {
  // The game loads on a thread of its own while the window and its renderer are made here:
  // under X the server's answers take about as long as the loading, and the first frame comes
  // when both are done. The window shows only once the game has loaded, so a copy that gives
  // way to another shows none. A fatal error of the loading ends the game from here.
  std::optional<Message> loadFailed;
  loader_ = std::thread([this, &game, &loadFailed] {
    onLoaderThread = true;
    try {
      game.load();
      if (quitStatus_) return;
      // The first frame is composed here as well, while the renderer may still be in the
      // making; the window's thread only uploads it.
      game.paint();
      window.captureInto(frame_);
      composed_ = window.generation();
    } catch (const LoadFailure& failure) {
      loadFailed = failure.message;
    }
  });
  openWindow();
  loader_.join();
  if (loadFailed) fatal(*loadFailed);
  if (quitStatus_) return *quitStatus_;
  SDL_ShowWindow(window_);

  input_ = std::make_unique<SdlInput>(window_);
  // The pointer may rest over the window as it opens.
  input_->forgetPointer();
  input_->startControllers();
  presented_ = ~0ull;
  present();
  tellFirstFrame();
  // The audio device opens and the soundfont starts loading once the first picture is up:
  // neither is needed to show it. (A game that starts music during its start-up has them made
  // by then already.)
  media();
  // The icon waits until the first picture is up.
  if (SDL_Surface* icon = IMG_Load((folder.root() / "icon.png").c_str())) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }

  bool closing = false;
  while (!closing && !quitStatus_) {
    timers.advanceTo(std::int64_t(SDL_GetTicks64()));
    // Fire what is due, then sleep until the next deadline or event.
    if (timers.takeDue(TimerId::total)) game.timer(TimerId::total);
    // With no piece playing the music watch has nothing to do: its due ticks are dropped
    // (on their grid) and the loop does not wake for them.
    const bool watchIdle = game.musicWatchIdle();
    if (timers.takeDue(TimerId::midiw) && !watchIdle) game.timer(TimerId::midiw);
    input_->repeatHeld(SDL_GetTicks(), game);
    // Work in hand goes on in slices short enough that the window answers between them.
    const bool busy = game.busy();
    if (busy) {
      const std::uint64_t until = SDL_GetTicks64() + kWorkSliceMs;
      game.work([until] { return SDL_GetTicks64() < until; });
    }
    present();

    const std::int64_t next = game.musicWatchIdle() ? timers.nextDeadlineBut(TimerId::midiw) : timers.nextDeadline();
    const std::int64_t now = std::int64_t(SDL_GetTicks64());
    int wait = busy ? 0 : next < 0 ? 1000 : int(std::max<std::int64_t>(0, next - now));
    if (const auto repeat = input_->untilRepeat(SDL_GetTicks())) wait = std::min(wait, int(*repeat));
    SDL_Event e;
    if (wait > 0 ? SDL_WaitEventTimeout(&e, wait) : SDL_PollEvent(&e)) {
      do {
        if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && !e.key.repeat &&
            (e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL)) {
          // Either Ctrl held is one input to the player's layer (it skips while held).
          const unsigned bit = e.key.keysym.sym == SDLK_LCTRL ? 1u : 2u;
          const unsigned before = ctrlHeld_;
          ctrlHeld_ = e.type == SDL_KEYDOWN ? ctrlHeld_ | bit : ctrlHeld_ & ~bit;
          if ((before != 0) != (ctrlHeld_ != 0)) game.extra(Handlers::Extra::ctrl, ctrlHeld_ != 0);
        }
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
          // The host's own keys come first and never reach the game.
          switch (hostKeys_.filter(e.key)) {
            case HostAction::None: break;
            case HostAction::Swallow: continue;
            case HostAction::ToggleFullscreen:
              setFullscreen(!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP));
              continue;
            case HostAction::Quit: closing = true; continue;
            case HostAction::Menu: game.menu(); continue;
          }
        }
        if (e.type == raiseEvent_) {
          if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
          SDL_RaiseWindow(window_);
          continue;
        }
        switch (e.type) {
          case SDL_QUIT: closing = true; break;
          case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
              game.paint();
              presented_ = ~0ull;
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
              // The picture moved under a pointer that may not have: it chooses nothing.
              input_->forgetPointer();
              rememberWindow();
              present(true);
            } else if (e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
              windowed_.maximized = true;
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
              // Also the way back from minimised, which may return to maximised.
              windowed_.maximized = SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED;
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
              closing = true;
            } else if (e.window.event == SDL_WINDOWEVENT_ENTER) {
              input_->handle(e, game, view_);
            }
            break;
          default: input_->handle(e, game, view_); break;
        }
      } while (!closing && SDL_PollEvent(&e));
    }
  }
  saveWindowMemory(configFolder_, windowed_);
  if (closing) {
    game.unload();
    return 0;
  }
  return quitStatus_.value_or(0);
}

}  // namespace platform
