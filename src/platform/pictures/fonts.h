// System fonts: one character printed into a glyph surface.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/pictures/surface.h"

namespace platform {

// The game names the original platform's Japanese faces "ＭＳ Ｐゴシック" and "ＭＳ Ｐ明朝"; here they
// resolve through fontconfig to IPA P Gothic and IPA P Mincho, with matching rules loaded
// by the program itself (no system alias exists for those names).
class SystemFonts {
 public:
  SystemFonts();
  ~SystemFonts();
  SystemFonts(const SystemFonts&) = delete;
  SystemFonts& operator=(const SystemFonts&) = delete;

  // Prints one character (UTF-8) in white at the top-left corner of `target`, 24 point
  // at 96 dots per inch, anti-aliased over what is there (the caller clears to black first).
  // An unknown face falls back to the Gothic one; a character the font lacks prints nothing.
  void print(Surface& target, const std::string& face, std::string_view character);

  // The font file a face name resolves to (empty when none).
  std::string fileFor(const std::string& face);

 private:
  struct Font;
  // The font of a face name, opened on first use (holding no TTF font when no file answers).
  Font* open(const std::string& face);
  std::map<std::string, std::unique_ptr<Font>> fonts_;
};

}  // namespace platform
