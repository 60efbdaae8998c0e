// Build tool: renders the bitmap glyph sheet "font\font." and writes its table "font\word_t.".
//
//   glyphgen <font file or family> <src dir> <out sheet> <out table>
//
// The sheet holds, white on black in 32 x 32 cells, printable ASCII, JIS X 0208 rows 1-8
// (non-kanji) and 16-47 (level 1 kanji), and every other character any file under <src dir>
// uses, so new dialogue gets its glyphs on the next build. The table lists the same
// characters in cell order, in CP932 with CR LF lines. A character CP932 cannot hold cannot
// be in the table; it is reported as a warning and the build goes on.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/text_codec.h"

namespace fs = std::filesystem;
using platform::decodeUtf8;
using platform::encodeUtf8;
using platform::jisToCp932;

namespace {

constexpr int kCell = 32;
constexpr int kTableSize = 5001;
constexpr int kPreferredColumns = 64;
// Pixel size of the em square: full-width glyphs keep a pixel or two of air on each side,
// so neighbouring cells never touch.
constexpr int kEmPixels = 28;

constexpr char32_t kAtSign = U'＠';
// The system-font path prints "”" for "＠"; the sheet shows the same mark in that cell.
constexpr char32_t kAtSignShownAs = U'”';

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "glyphgen: error: %s\n", what.c_str());
  std::exit(1);
}

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

struct Glyph {
  char32_t cp;
  std::string cp932;
};

class GlyphList {
 public:
  // Adds the character unless it is there already. False when CP932 has no code that reads
  // back as this very character.
  bool add(char32_t cp) {
    if (seen_.count(cp)) return true;
    std::optional<std::string> bytes = platform::utf8ToCp932Exact(encodeUtf8(cp));
    if (!bytes || platform::cp932ToUtf8Exact(*bytes) != encodeUtf8(cp)) return false;
    if (!codes_.insert(*bytes).second) return true;
    seen_.insert(cp);
    glyphs_.push_back({cp, *bytes});
    return true;
  }

  // Adds the character CP932 reads from these bytes, if any.
  void addCp932(const std::string& bytes) {
    std::optional<std::string> text = platform::cp932ToUtf8Exact(bytes);
    if (!text) return;
    const std::u32string cps = decodeUtf8(*text);
    if (cps.size() == 1 && !isControl(cps[0])) add(cps[0]);
  }

  const std::vector<Glyph>& glyphs() const { return glyphs_; }

 private:
  std::set<char32_t> seen_;
  std::set<std::string> codes_;
  std::vector<Glyph> glyphs_;
};

// Every non-ASCII, non-control character of every file under `dir`, in code point order;
// the ones CP932 cannot hold land in `missing`.
void scanSources(const fs::path& dir, GlyphList& list, std::map<char32_t, std::set<std::string>>& missing) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    if (e.path().filename().string().starts_with(".")) continue;
    files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  std::map<char32_t, std::set<std::string>> used;
  for (const fs::path& p : files) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    for (char32_t cp : decodeUtf8(ss.str()))
      if (cp >= 0x80 && !isControl(cp)) used[cp].insert(fs::relative(p, dir).string());
  }
  for (const auto& [cp, where] : used)
    if (!list.add(cp)) missing[cp] = where;
}

std::string findFont(const std::string& fileOrFamily) {
  if (fs::is_regular_file(fileOrFamily)) return fileOrFamily;
  if (!FcInit()) die("fontconfig does not start");
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(fileOrFamily.c_str()));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!match) die("no font matches \"" + fileOrFamily + "\"");
  // fontconfig always answers with some font; make sure it is the family we asked for.
  bool familyFound = false;
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
    if (FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(fileOrFamily.c_str())) == 0) familyFound = true;
  FcChar8* file = nullptr;
  std::string path;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
  FcPatternDestroy(match);
  FcFini();  // fontconfig is not needed again; leak checks see everything freed
  if (!familyFound || path.empty()) die("the font family \"" + fileOrFamily + "\" is not installed");
  return path;
}

class Rasteriser {
 public:
  explicit Rasteriser(const std::string& path) : font_(TTF_OpenFont(path.c_str(), kEmPixels)) {
    if (!font_) die("cannot open the font " + path + ": " + TTF_GetError());
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    // One baseline for every cell, placed so that the ink of a full-width ideograph sits in
    // the middle of the cell; half-width characters share it and stay level with the rest.
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(font_, U'国', &minx, &maxx, &miny, &maxy, &advance) != 0)
      die("the font has no metrics for 国");
    baseline_ = (kCell + maxy + miny) / 2;
  }
  ~Rasteriser() { TTF_CloseFont(font_); }
  Rasteriser(const Rasteriser&) = delete;
  Rasteriser& operator=(const Rasteriser&) = delete;

  bool provides(char32_t cp) const { return TTF_GlyphIsProvided32(font_, cp); }

  // Draws the character white on black into the cell at (cx, cy) of a 32-bit sheet, centred
  // horizontally on its advance. Anti-aliased edges become grey.
  void draw(char32_t cp, SDL_Surface* sheet, int cx, int cy) {
    if (cp == U' ') return;
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return;
    SDL_Surface* g = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
    if (!g) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(g);
    if (!argb) die(std::string("cannot convert a glyph: ") + SDL_GetError());
    // The rendered glyph has the pen origin at x = max(0, -minx) and the baseline at the
    // font's ascent.
    const int left = cx + (kCell - advance) / 2 - std::max(0, -minx);
    const int top = cy + baseline_ - TTF_FontAscent(font_);
    SDL_LockSurface(argb);
    SDL_LockSurface(sheet);
    for (int y = 0; y < argb->h; ++y) {
      const int sy = top + y;
      if (sy < cy || sy >= cy + kCell) continue;
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
      auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(sheet->pixels) + sy * sheet->pitch);
      for (int x = 0; x < argb->w; ++x) {
        const int sx = left + x;
        if (sx < cx || sx >= cx + kCell) continue;
        const Uint32 a = row[x] >> 24;
        const Uint32 old = out[sx] & 0xFF;
        const Uint32 v = std::max(a, old);
        out[sx] = 0xFF000000u | (v << 16) | (v << 8) | v;
      }
    }
    SDL_UnlockSurface(sheet);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
  }

 private:
  TTF_Font* font_;
  int baseline_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: glyphgen <font file or family> <src dir> <out sheet> <out table>\n");
    return 2;
  }
  const std::string fontArg = argv[1];
  const fs::path srcDir = argv[2], sheetPath = argv[3], tablePath = argv[4];
  if (!fs::is_directory(srcDir)) die(srcDir.string() + " is not a folder");

  GlyphList list;
  for (char32_t c = 0x20; c <= 0x7E; ++c) list.add(c);
  for (int row = 1; row <= 47; ++row) {
    if (row > 8 && row < 16) continue;
    for (int cell = 1; cell <= 94; ++cell) list.addCp932(jisToCp932(row, cell));
  }
  std::map<char32_t, std::set<std::string>> missing;
  scanSources(srcDir, list, missing);

  // Look-alikes that editors and input methods produce, with the character CP932 does hold.
  static const std::map<char32_t, char32_t> kCp932Forms = {{U'\u301C', U'～'}, {U'\u2016', U'∥'},  {U'\u2212', U'－'},
                                                           {U'\u2014', U'―'},  {U'\u00A2', U'￠'}, {U'\u00A3', U'￡'},
                                                           {U'\u00AC', U'￢'}, {U'\u00A5', U'￥'}};
  for (const auto& [cp, where] : missing) {
    std::string files;
    for (const std::string& f : where) files += (files.empty() ? "" : ", ") + f;
    std::string hint;
    if (auto it = kCp932Forms.find(cp); it != kCp932Forms.end())
      hint = "; write " + encodeUtf8(it->second) + " instead";
    std::fprintf(stderr, "glyphgen: warning: %s (U+%04X) has no CP932 code and gets no glyph; used in %s%s\n",
                 encodeUtf8(cp).c_str(), unsigned(cp), files.c_str(), hint.c_str());
  }

  const std::vector<Glyph>& glyphs = list.glyphs();
  const int count = int(glyphs.size());
  int columns = kPreferredColumns;
  while (columns <= 2 * kPreferredColumns && (count + columns - 1) / columns * columns > kTableSize) ++columns;
  const int rows = (count + columns - 1) / columns;
  if (rows * columns > kTableSize)
    die(std::to_string(count) + " characters do not fit the glyph table of " + std::to_string(kTableSize));

  if (SDL_Init(0) != 0) die(std::string("SDL does not start: ") + SDL_GetError());
  if (TTF_Init() != 0) die(std::string("SDL_ttf does not start: ") + TTF_GetError());
  const std::string fontPath = findFont(fontArg);

  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * kCell, rows * kCell, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) die(std::string("cannot make the sheet: ") + SDL_GetError());
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0, 0, 0));
  {
    Rasteriser font(fontPath);
    std::vector<std::string> lacking;
    for (int i = 0; i < count; ++i) {
      const char32_t shown = glyphs[i].cp == kAtSign ? kAtSignShownAs : glyphs[i].cp;
      if (shown != U' ' && !font.provides(shown)) lacking.push_back(encodeUtf8(shown));
      font.draw(shown, sheet, (i % columns) * kCell, (i / columns) * kCell);
    }
    if (!lacking.empty()) {
      std::string all;
      for (const std::string& s : lacking) all += s;
      std::fprintf(stderr, "glyphgen: warning: %s has no glyph for %zu characters: %s\n", fontPath.c_str(),
                   lacking.size(), all.c_str());
    }
  }

  // Write each file beside its final name first, so an interrupted build never leaves half
  // a sheet or half a table behind.
  const fs::path sheetTmp = sheetPath.string() + ".tmp", tableTmp = tablePath.string() + ".tmp";
  // The sheet is all greys: stored with a 256-grey palette it is a third of the RGB size.
  SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, sheet->w, sheet->h, 8, SDL_PIXELFORMAT_INDEX8);
  if (!grey) die(std::string("cannot make the grey sheet: ") + SDL_GetError());
  SDL_Color levels[256];
  for (int v = 0; v < 256; ++v) levels[v] = SDL_Color{Uint8(v), Uint8(v), Uint8(v), 255};
  SDL_SetPaletteColors(grey->format->palette, levels, 0, 256);
  for (int y = 0; y < sheet->h; ++y) {
    const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sheet->pixels) + y * sheet->pitch);
    auto* out = static_cast<Uint8*>(grey->pixels) + y * grey->pitch;
    for (int x = 0; x < sheet->w; ++x) out[x] = Uint8(in[x] & 0xFF);
  }
  SDL_FreeSurface(sheet);
  if (IMG_SavePNG(grey, sheetTmp.c_str()) != 0) die("cannot write " + sheetTmp.string() + ": " + IMG_GetError());
  SDL_FreeSurface(grey);

  std::string table = std::to_string(rows) + "," + std::to_string(columns) + "\r\n";
  for (int r = 0; r < rows; ++r) {
    for (int k = 0; k < columns && r * columns + k < count; ++k) table += glyphs[r * columns + k].cp932;
    table += "\r\n";
  }
  {
    std::ofstream out(tableTmp, std::ios::binary | std::ios::trunc);
    out.write(table.data(), std::streamsize(table.size()));
    if (!out) die("cannot write " + tableTmp.string());
  }
  fs::rename(sheetTmp, sheetPath);
  fs::rename(tableTmp, tablePath);

  std::printf("glyphgen: %d glyphs in %d x %d cells from %s\n", count, rows, columns, fontPath.c_str());
  TTF_Quit();
  SDL_Quit();
  return 0;
}
