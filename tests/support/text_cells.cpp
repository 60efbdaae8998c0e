// Where the markup renderer puts each character of a text: rendered for real, then read back.
#include "support/text_cells.h"

#include <stdexcept>
#include <utility>

#include "text/text.h"

namespace testing_support {

namespace {

using platform::Surface;

// A cell is read as a 4 x 4 grid of 8-pixel blocks: block 0 marks a glyph, blocks 1..15
// hold its index. The renderer's stand-in for a missing glyph fills the whole cell.
constexpr int kIndexBits = 15;
constexpr int kMissing = (1 << kIndexBits) - 1;

bool blockOn(const Surface& s, int x, int y, int block) {
  return s.at(x + 8 * (block % 4) + 4, y + 8 * (block / 4) + 4) != 0;
}

void codeSheet(Surface& sheet, const GameState& g) {
  sheet = Surface("coded sheet", 32 * g.text.glyphColumns, 32 * g.text.glyphRows);
  for (int index = 0; index < g.text.glyphRows * g.text.glyphColumns; ++index) {
    const int cx = 32 * (index % g.text.glyphColumns), cy = 32 * (index / g.text.glyphColumns);
    for (int block = 0; block < 16; ++block) {
      if (block != 0 && !((index >> (block - 1)) & 1)) continue;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) sheet.row(cy + 8 * (block / 4) + y)[cx + 8 * (block % 4) + x] = 0xFFFFFF;
    }
  }
}

}  // namespace

std::vector<TextLine> renderedLines(GameState& g, std::string_view text, int x0) {
  if (g.text.glyphRows * g.text.glyphColumns >= kMissing) throw std::logic_error("glyph sheet too large to code");
  constexpr SurfaceSlot kSlot = numbered<SurfaceSlot>(SurfaceTable::kSlots - 1);  // a slot no screen uses
  constexpr int kRows = 24;
  Surface canvas("scratch", 800, 32 * kRows);
  canvas.penMode = platform::R2_MASKPEN;

  // The coded sheet is made once and swapped in and out, not copied: the sheet is large.
  static Surface coded;
  if (coded.width() != 32 * g.text.glyphColumns || coded.height() != 32 * g.text.glyphRows) codeSheet(coded, g);
  std::swap(g.s.FTS, coded);
  const auto savedPalette = g.text.textPalette;
  const FontChoice savedFont = g.settings.fontChoice;
  const int savedDx = g.settings.fontOffsetX, savedDy = g.settings.fontOffsetY;
  Surface* savedSlot = g.surfaces[kSlot];
  for (auto& component : g.text.textPalette) component.fill(255);
  g.settings.fontChoice = kFontSheet;
  g.settings.fontOffsetX = g.settings.fontOffsetY = 0;
  g.surfaces[kSlot] = &canvas;

  Fprces(g, x0, 0, text, kSlot);

  g.surfaces[kSlot] = savedSlot;
  g.settings.fontChoice = savedFont;
  g.settings.fontOffsetX = savedDx;
  g.settings.fontOffsetY = savedDy;
  g.text.textPalette = savedPalette;
  std::swap(g.s.FTS, coded);

  std::vector<TextLine> lines;
  for (int r = 0; r < kRows; ++r) {
    TextLine line;
    for (int c = 0; x0 + 32 * c + 31 < canvas.width(); ++c) {
      const int x = x0 + 32 * c, y = 32 * r;
      if (x < 0 || !blockOn(canvas, x, y, 0)) continue;
      int index = 0;
      for (int bit = 0; bit < kIndexBits; ++bit)
        if (blockOn(canvas, x, y, bit + 1)) index |= 1 << bit;
      TextCell cell{c, {}};
      if (index != kMissing && index < int(g.text.glyphChars.size())) cell.ch = g.text.glyphChars[index];
      line.push_back(cell);
    }
    lines.push_back(std::move(line));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace testing_support
