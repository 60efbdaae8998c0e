// The error box: a small window of our own, drawn with the desktop's Japanese Gothic face.
#include "platform/host/error_box.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/window.h"
#include "platform/pictures/fonts.h"

namespace platform {

namespace {

constexpr int kFontPixels = 16;
constexpr int kMargin = 20;
constexpr int kButtonW = 88, kButtonH = 28;
constexpr SDL_Color kInk{0, 0, 0, 255};

// True when nothing drawn could be seen: no current video driver, or SDL's offscreen or dummy
// driver. showErrorBox then returns false at once, so it never waits on a box that no one can
// press.
bool invisibleDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// SDL's own box: no font of ours, so the English goes with the Japanese.
bool showSdlBox(unsigned flags, const Message& message) {
  // The English follows after a blank line only when it exists and differs from the Japanese, so a
  // message given in one language is not shown twice.
  std::string text = wrapForBox(message.japanese, kErrorBoxColumns);
  if (!message.english.empty() && message.english != message.japanese)
    text += "\n\n" + wrapForBox(message.english, kErrorBoxColumns);
  // A single OK button for both Return and Escape. Which button was pressed is never read; only
  // whether SDL could show the box counts.
  const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                    0, "OK"};
  const SDL_MessageBoxData box{flags, nullptr, kCaption, text.c_str(), 1, &ok, nullptr};
  int pressed = 0;
  return SDL_ShowMessageBox(&box, &pressed) == 0;
}

// The deleter for Owned has one overload per SDL or SDL_ttf handle type, so each handle is freed
// by its own call on every early return of showOwnBox.
struct Closer {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
template <typename T>
using Owned = std::unique_ptr<T, Closer>;

// The text as one texture per line (an empty line holds none).
std::vector<Owned<SDL_Texture>> renderLines(SDL_Renderer* renderer, TTF_Font* font,
                                            const std::vector<std::string>& lines) {
  std::vector<Owned<SDL_Texture>> out;
  for (const std::string& line : lines) {
    // An empty line, or one that fails to render, leaves a null entry. Indexes then still match
    // the lines, and draw() skips that entry but keeps its row.
    Owned<SDL_Surface> s(line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), kInk));
    out.emplace_back(s ? SDL_CreateTextureFromSurface(renderer, s.get()) : nullptr);
  }
  return out;
}

// Our own box; false when it could not be opened (then nothing was shown).
bool showOwnBox(const Message& message) {
  SystemFonts fonts;
  const std::string file = fonts.fileFor("ＭＳ Ｐゴシック");
  // An empty font file name makes this return false, so showErrorBox falls back to SDL's box.
  // TTF_Init runs only when SDL_ttf is not yet initialized.
  if (file.empty() || (!TTF_WasInit() && TTF_Init() != 0)) return false;
  Owned<TTF_Font> font(TTF_OpenFont(file.c_str(), kFontPixels));
  if (!font) return false;

  std::vector<std::string> lines;
  // Only one language is drawn: the Japanese, or the English when there is no Japanese.
  const std::string wrapped =
      wrapForBox(message.japanese.empty() ? message.english : message.japanese, kErrorBoxColumns);
  // Splits at each '\n': "a\n\nb" gives three lines with an empty middle one, and a trailing '\n'
  // adds a final empty line.
  for (std::size_t at = 0;;) {
    const std::size_t end = wrapped.find('\n', at);
    lines.push_back(wrapped.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  int widest = 0;
  const int lineHeight = TTF_FontLineSkip(font.get()) + 4;
  // Measured before the window exists, so that it opens at its size.
  for (const std::string& line : lines) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font.get(), line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
  }
  // The text area is at least 280 pixels wide, so short messages still leave room around the
  // button. For example, a widest line of 200 gives 280 + 2 * 20 = 320.
  const int width = std::max(widest, 280) + 2 * kMargin;
  // Margins above the text, between the text and the button, and below the button. For example, 3
  // lines at a line height of 24 give 20 + 72 + 20 + 28 + 20 = 160.
  const int height = kMargin + int(lines.size()) * lineHeight + kMargin + kButtonH + kMargin;
  Owned<SDL_Window> window(SDL_CreateWindow(kCaption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                            SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR));
  if (!window) return false;
  Owned<SDL_Renderer> renderer(SDL_CreateRenderer(window.get(), -1, 0));
  // Falls back to a software renderer when the default one cannot be created.
  if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) return false;
  const std::vector<Owned<SDL_Texture>> text = renderLines(renderer.get(), font.get(), lines);
  const std::vector<Owned<SDL_Texture>> okText = renderLines(renderer.get(), font.get(), {"OK"});
  const SDL_Rect button{(width - kButtonW) / 2, height - kMargin - kButtonH, kButtonW, kButtonH};

  bool pressedDown = false;  // the button is held under the pointer
  const auto draw = [&] {
    SDL_Renderer* r = renderer.get();
    SDL_SetRenderDrawColor(r, 240, 240, 240, 255);
    SDL_RenderClear(r);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!text[i]) continue;
      SDL_Rect to{kMargin, kMargin + int(i) * lineHeight, 0, 0};
      SDL_QueryTexture(text[i].get(), nullptr, nullptr, &to.w, &to.h);
      SDL_RenderCopy(r, text[i].get(), nullptr, &to);
    }
    // The button is drawn darker (200 instead of 225) while pressedDown is set.
    SDL_SetRenderDrawColor(r, pressedDown ? 200 : 225, pressedDown ? 200 : 225, pressedDown ? 200 : 225, 255);
    SDL_RenderFillRect(r, &button);
    SDL_SetRenderDrawColor(r, 0, 90, 200, 255);
    SDL_RenderDrawRect(r, &button);
    if (okText[0]) {
      SDL_Rect to{};
      SDL_QueryTexture(okText[0].get(), nullptr, nullptr, &to.w, &to.h);
      to.x = button.x + (button.w - to.w) / 2;
      to.y = button.y + (button.h - to.h) / 2;
      SDL_RenderCopy(r, okText[0].get(), nullptr, &to);
    }
    SDL_RenderPresent(r);
  };
  SDL_ShowWindow(window.get());
  SDL_RaiseWindow(window.get());
  draw();

  const Uint32 id = SDL_GetWindowID(window.get());
  const auto inButton = [&](int x, int y) {
    const SDL_Point p{x, y};
    return SDL_PointInRect(&p, &button) == SDL_TRUE;
  };
  // Every way out returns true: closing, Return/Enter/Escape/Space, a left click released over the
  // button, or controller A/B/Start. Keys and mouse events for other windows are ignored. If
  // SDL_WaitEvent fails, the loop ends and true is still returned.
  for (SDL_Event e; SDL_WaitEvent(&e);) {
    switch (e.type) {
      case SDL_QUIT: return true;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != id) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return true;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
        break;
      case SDL_KEYDOWN:
        if (e.key.windowID != id) break;
        switch (e.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
          case SDLK_ESCAPE:
          case SDLK_SPACE: return true;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT && inButton(e.button.x, e.button.y)) {
          pressedDown = true;
          draw();
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.windowID != id || e.button.button != SDL_BUTTON_LEFT) break;
        // A click counts only when both the press and the release land on the button. A release
        // anywhere else clears the pressed look and redraws.
        if (pressedDown && inButton(e.button.x, e.button.y)) return true;
        pressedDown = false;
        draw();
        break;
      // Controller buttons carry no window id here, so any connected controller's press closes the
      // box.
      case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A || e.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
            e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
          return true;
        break;
      default: break;
    }
  }
  return true;
}

}  // namespace

// Starts the video subsystem only if it is not running. Returns false when video cannot start, the
// driver is invisible, or neither the own box nor SDL's box could be shown.
bool showErrorBox(unsigned flags, const Message& message) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (invisibleDriver()) return false;
  return showOwnBox(message) || showSdlBox(flags, message);
}

}  // namespace platform
