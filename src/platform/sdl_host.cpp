// The SDL host: the game in a real window, for players.
#include "platform/sdl_host.h"

#include <SDL.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/audio_sdl.h"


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
    default: break;
  }
  if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
  if (key >= '0' && key <= '9') return key;
  // Every other key still counts as a key: the waits of the game take any of them.
  return 0xFF;
}

SdlHost::SdlHost() {
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "dicepalace: cannot start SDL: %s\n", SDL_GetError());
    std::exit(1);
  }
  if (char* base = SDL_GetBasePath()) {
    folder = GameFolder(base);
    SDL_free(base);
  } else {
    folder = GameFolder(std::filesystem::current_path());
  }
  random.seedFromClock();
}

SdlHost::~SdlHost() {
  media_.reset();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (lockSocket_ >= 0) ::close(lockSocket_);
  SDL_Quit();
}

bool SdlHost::anotherCopyRunning() {
  // An abstract socket name (no file on disk): the first copy holds it, others fail to bind.
  if (lockSocket_ >= 0) return false;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string name = "dicepalace-" + std::to_string(::getuid());
  std::memcpy(addr.sun_path + 1, name.data(), name.size());
  socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0) {
    ::close(fd);
    return true;
  }
  lockSocket_ = fd;
  return false;
}

Media& SdlHost::media() {
  if (!media_)
    media_ = makeSdlMedia(folder, [this](const std::string& message) {
      showErrorBox(SDL_MESSAGEBOX_WARNING, message);
    });
  return *media_;
}

void SdlHost::quit(int status) { quitStatus_ = status; }

void SdlHost::fatal(const Message& message) {
  std::fprintf(stderr, "dicepalace: %s\n", message.english.c_str());
  // A fullscreen window would hide the box.
  if (window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) SDL_HideWindow(window_);
  showErrorBox(SDL_MESSAGEBOX_ERROR, message.japanese);
  std::exit(1);
}

bool showErrorBox(unsigned flags, const std::string& text) {
  // SDL's boxes do not wrap their text on every desktop; ours are broken into lines that
  // stay within about 600 pixels. Without a parent the box is centred on the screen, where
  // all of it shows, instead of over a window that may sit in a corner.
  const std::string wrapped = wrapForBox(text, kErrorBoxColumns);
  const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
  const SDL_MessageBoxData box{flags, nullptr, kCaption, wrapped.c_str(), 1, &ok, nullptr};
  int pressed = 0;
  return SDL_ShowMessageBox(&box, &pressed) == 0;
}

void SdlHost::present() {
  if (window.generation() == presented_ || !renderer_) return;
  presented_ = window.generation();
  window.captureInto(frame_);
  SDL_UpdateTexture(texture_, nullptr, frame_.row(0), frame_.width() * 4);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

int SdlHost::run(Handlers& game) {
  game.load();
  if (quitStatus_) return *quitStatus_;
  media();  // the soundfont loads in the background while the notice screen opens

  window_ = SDL_CreateWindow(kCaption, 0, 0, kClientWidth, kClientHeight, SDL_WINDOW_HIDDEN);
  if (!window_)
    fatal({std::string("The window could not be created: ") + SDL_GetError(),
           std::string("ウィンドウを作れませんでした。\n") + SDL_GetError()});
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_)
    fatal({std::string("The window cannot be drawn: ") + SDL_GetError(),
           std::string("ウィンドウに描画できません。\n") + SDL_GetError()});
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, kClientWidth,
                               kClientHeight);
  SDL_ShowWindow(window_);
  SDL_SetWindowPosition(window_, 0, 0);
  game.paint();
  presented_ = ~0ull;
  present();

  bool closing = false;
  while (!closing && !quitStatus_) {
    timers.advanceTo(std::int64_t(SDL_GetTicks64()));
    // Fire what is due, then sleep until the next deadline or event.
    if (timers.takeDue(TimerId::total)) game.timer(TimerId::total);
    if (timers.takeDue(TimerId::midiw)) game.timer(TimerId::midiw);
    present();

    const std::int64_t next = timers.nextDeadline();
    const std::int64_t now = std::int64_t(SDL_GetTicks64());
    int wait = next < 0 ? 1000 : int(std::max<std::int64_t>(0, next - now));
    SDL_Event e;
    if (wait > 0 ? SDL_WaitEventTimeout(&e, wait) : SDL_PollEvent(&e)) {
      do {
        switch (e.type) {
          case SDL_QUIT:
            closing = true;
            break;
          case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
              game.paint();
              presented_ = ~0ull;
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
              closing = true;
            }
            break;
          case SDL_KEYDOWN:
            game.keyDown(virtualKeyFor(e.key.keysym.sym));
            break;
          case SDL_KEYUP:
            game.keyUp(virtualKeyFor(e.key.keysym.sym));
            break;
          default:
            break;
        }
      } while (!closing && SDL_PollEvent(&e));
    }
  }
  if (closing) {
    game.unload();
    return 0;
  }
  return quitStatus_.value_or(0);
}

}  // namespace platform
