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

  // Proportional text, for languages written in Latin letters, `pixels` high (its line
  // height): the width `text` takes, and `text` printed in white on black into a box of
  // that width and the line's height at (x, y) of `target` (the box is cleared first).
  // A face with a colon is a fontconfig pattern ("M PLUS 2:medium").
  int width(const std::string& face, int pixels, std::string_view text);
  // True when the face has a glyph for the character (one UTF-8 code point).
  bool hasGlyph(const std::string& face, int pixels, std::string_view character);
  // The height of a line of the face at that size.
  int lineHeight(const std::string& face, int pixels);
  void printText(Surface& target, int x, int y, const std::string& face, int pixels, std::string_view text);

  // The font file a face name resolves to (empty when none).
  std::string fileFor(const std::string& face);

 private:
  struct Font;
  // The font of a face name at a size (0: the glyph cells' 24 point), opened on first use
  // (holding no TTF font when no file answers).
  Font* open(const std::string& face, int pixels = 0);
  struct MappedFile;
  // Font files mapped into memory, by path: every size of a face reads the one mapping. They
  // outlive the fonts opened over them (declared first, so they go last).
  std::map<std::string, std::unique_ptr<MappedFile>> files_;
  std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
};

}  // namespace platform
