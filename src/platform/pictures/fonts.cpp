// System fonts: one character printed into a glyph surface.
#include "platform/pictures/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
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

// The font library reads a font a table and a glyph at a time. Through a file that is a
// seek and a read for each (thousands while a Japanese face prints its first lines); through
// a mapping of the file it is a look into memory the system already caches.
struct SystemFonts::MappedFile {
  void* data = MAP_FAILED;
  std::size_t size = 0;
  explicit MappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      size = std::size_t(st.st_size);
      data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
  }
  ~MappedFile() {
    if (data != MAP_FAILED) ::munmap(data, size);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
};

SystemFonts::SystemFonts() { initTtf(); }
SystemFonts::~SystemFonts() = default;

std::string SystemFonts::fileFor(const std::string& face) {
  static std::mutex m;
  std::lock_guard<std::mutex> lock(m);
  FcConfig* cfg = config();
  const bool pattern = face.find(':') != std::string::npos;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern ? face.c_str() : ""));
  if (!pattern) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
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

SystemFonts::Font* SystemFonts::open(const std::string& face, int pixels) {
  auto it = fonts_.find({face, pixels});
  if (it != fonts_.end()) return it->second.get();
  auto font = std::make_unique<Font>();
  if (const std::string file = fileFor(face); !file.empty()) {
    std::unique_ptr<MappedFile>& mapped = files_[file];
    if (!mapped) mapped = std::make_unique<MappedFile>(file);
    // A file that cannot be mapped (gone since the match) is read the usual way, or not at all.
    SDL_RWops* source = mapped->data != MAP_FAILED && mapped->size <= std::size_t(INT_MAX)
                            ? SDL_RWFromConstMem(mapped->data, int(mapped->size))
                            : SDL_RWFromFile(file.c_str(), "rb");
    if (source) font->font = pixels > 0 ? TTF_OpenFontRW(source, 1, pixels) : TTF_OpenFontDPIRW(source, 1, 24, 96, 96);
  }
  Font* raw = font.get();
  fonts_[{face, pixels}] = std::move(font);
  return raw;
}

int SystemFonts::width(const std::string& face, int pixels, std::string_view text) {
  Font* f = open(face, pixels);
  int w = 0, h = 0;
  if (!f->font || text.empty() || TTF_SizeUTF8(f->font, std::string(text).c_str(), &w, &h) != 0) return 0;
  return w;
}

bool SystemFonts::hasGlyph(const std::string& face, int pixels, std::string_view character) {
  Font* f = open(face, pixels);
  if (!f->font || character.empty()) return false;
  // Decode the one code point.
  const auto b = [&](std::size_t i) { return Uint32(static_cast<unsigned char>(character[i])); };
  Uint32 c = b(0);
  const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  if (character.size() < n) return false;
  if (n > 1) c &= (0xFFu >> (n + 1));
  for (std::size_t i = 1; i < n; ++i) c = (c << 6) | (b(i) & 0x3F);
  return TTF_GlyphIsProvided32(f->font, c) != 0;
}

int SystemFonts::lineHeight(const std::string& face, int pixels) {
  Font* f = open(face, pixels);
  return f->font ? TTF_FontHeight(f->font) : pixels;
}

void SystemFonts::printText(Surface& target, int x, int y, const std::string& face, int pixels, std::string_view text) {
  const int w = width(face, pixels, text);
  Font* f = open(face, pixels);
  if (w <= 0 || !f->font) return;
  const int h = TTF_FontHeight(f->font);
  SDL_Surface* run = TTF_RenderUTF8_Blended(f->font, std::string(text).c_str(), SDL_Color{255, 255, 255, 255});
  if (!run) return;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(run);
  if (!argb) return;
  SDL_LockSurface(argb);
  for (int row = 0; row < h; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= target.height()) continue;
    const auto* src = row < argb->h
                          ? reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + row * argb->pitch)
                          : nullptr;
    Pixel* dst = target.row(ty);
    for (int col = 0; col < w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= target.width()) continue;
      const unsigned a = src && col < argb->w ? src[col] >> 24 : 0;
      dst[tx] = rgb(a, a, a);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  target.touch();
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
