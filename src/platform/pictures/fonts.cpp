// System fonts: one character printed into a glyph surface.
#include "platform/pictures/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

// Matching rules for the two face names of the original platform that the game uses.
constexpr const char* kAliases = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test name="family"><string>ＭＳ Ｐゴシック</string></test>
    <edit name="family" mode="assign" binding="strong"><string>IPAPGothic</string></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>ＭＳ Ｐ明朝</string></test>
    <edit name="family" mode="assign" binding="strong"><string>IPAPMincho</string></edit>
  </match>
</fontconfig>
)";

// One configuration for the program's life: the system's, with the aliases above. It is
// also made the current one, so that nothing in the library loads a second; both go at
// exit, which keeps leak checks quiet.
class FontConfiguration {
 public:
  FontConfiguration() : config_(FcInitLoadConfigAndFonts()) {
    if (!config_) return;
    FcConfigParseAndLoadFromMemory(config_, reinterpret_cast<const FcChar8*>(kAliases), FcTrue);
    FcConfigSetCurrent(config_);
  }
  ~FontConfiguration() {
    if (!config_) return;
    FcConfigDestroy(config_);
    FcFini();
  }
  FcConfig* get() const { return config_; }

 private:
  FcConfig* config_;
};

FcConfig* config() {
  static FontConfiguration configuration;
  return configuration.get();
}

void initTtf() {
  static std::once_flag once;
  std::call_once(once, [] { TTF_Init(); });
}

}  // namespace

struct SystemFonts::Font {
  TTF_Font* font = nullptr;
  ~Font() {
    if (font) TTF_CloseFont(font);
  }
};

SystemFonts::SystemFonts() { initTtf(); }
SystemFonts::~SystemFonts() = default;

std::string SystemFonts::fileFor(const std::string& face) {
  static std::mutex m;
  std::lock_guard<std::mutex> lock(m);
  FcConfig* cfg = config();
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(""));
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcConfigSubstitute(cfg, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(cfg, pat, &result);
  std::string file;
  if (match) {
    FcChar8* f = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch) file = reinterpret_cast<const char*>(f);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return file;
}

SystemFonts::Font* SystemFonts::open(const std::string& face) {
  auto it = fonts_.find(face);
  if (it != fonts_.end()) return it->second.get();
  auto font = std::make_unique<Font>();
  std::string file = fileFor(face);
  if (!file.empty()) font->font = TTF_OpenFontDPI(file.c_str(), 24, 96, 96);
  Font* raw = font.get();
  fonts_[face] = std::move(font);
  return raw;
}

void SystemFonts::print(Surface& target, const std::string& face, std::string_view character) {
  Font* f = open(face);
  if (!f->font || character.empty()) return;
  std::string text(character);
  SDL_Surface* glyph = TTF_RenderUTF8_Blended(f->font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyph) return;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(glyph);
  if (!argb) return;
  SDL_LockSurface(argb);
  const int w = std::min(argb->w, target.width()), h = std::min(argb->h, target.height());
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    Pixel* dst = target.row(y);
    for (int x = 0; x < w; ++x) {
      const unsigned a = src[x] >> 24;
      if (a == 0) continue;
      // White over whatever is there, by the glyph's coverage.
      auto mix = [a](unsigned c) { return (c * (255 - a) + 255 * a) / 255; };
      const Pixel p = dst[x];
      dst[x] = rgb(mix((p >> 16) & 255), mix((p >> 8) & 255), mix(p & 255));
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  target.touch();
}

}  // namespace platform
