// The baked glyph sheet "font\font." and its table "font\word_t.": format, coverage, cells.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/text_codec.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCell = 32;

// Returns an empty string when the file cannot be opened, and loadTable reads that as a missing
// table.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

using platform::cp932ToUtf8Exact;
using platform::jisToCp932;
using platform::splitCodePoints;
using platform::utf8ToCp932Exact;

// The code point of a one-character UTF-8 string.
char32_t scalar(const std::string& ch) { return platform::decodeUtf8(ch).at(0); }

// The parsed glyph table, shared by every test; error stays empty only when parsing got past the
// header and every line decoded as CP932.
struct Table {
  std::string bytes;
  std::string error;
  int rows = 0, columns = 0;
  std::vector<std::string> lines;    // UTF-8, after the header
  std::vector<std::string> entries;  // in cell order, "" for an empty cell
  std::map<std::string, int> index;  // first cell of each character
};

// Splits the bytes on CRLF, takes "rows,columns" from the first line and decodes the rest to
// UTF-8. It then lays the code points into cells row by row; for example "2,3\r\nabc\r\nde\r\n"
// gives entries a,b,c,d,e,"" and index["d"] = 3.
Table loadTable() {
  Table t;
  t.bytes = readFile(fs::path(GAME_DIR) / "font" / "word_t");
  if (t.bytes.empty()) {
    t.error = "font/word_t is missing or empty";
    return t;
  }
  std::vector<std::string> raw;
  std::size_t start = 0;
  // A final CRLF moves start exactly to the end, so no empty last line is added.
  while (start < t.bytes.size()) {
    std::size_t end = t.bytes.find("\r\n", start);
    if (end == std::string::npos) end = t.bytes.size();
    raw.push_back(t.bytes.substr(start, end - start));
    start = end + 2;
  }
  // raw holds at least one line here because the empty file returned above.
  const std::size_t comma = raw[0].find(',');
  if (comma == std::string::npos) {
    t.error = "the first line holds no \"rows,columns\"";
    return t;
  }
  t.rows = std::stoi(raw[0].substr(0, comma));
  t.columns = std::stoi(raw[0].substr(comma + 1));
  for (std::size_t i = 1; i < raw.size(); ++i) {
    std::optional<std::string> text = cp932ToUtf8Exact(raw[i]);
    if (!text) {
      t.error = "line " + std::to_string(i + 1) + " is not CP932";
      return t;
    }
    t.lines.push_back(*text);
  }
  // max guards against a negative product becoming a huge unsigned size.
  t.entries.assign(std::size_t(std::max(0, t.rows * t.columns)), "");
  // Lines past rows and code points past columns are dropped; cells left unfilled stay "".
  for (int r = 0; r < t.rows && r < int(t.lines.size()); ++r) {
    const std::vector<std::string> cps = splitCodePoints(t.lines[r]);
    for (int k = 0; k < t.columns && k < int(cps.size()); ++k) {
      t.entries[r * t.columns + k] = cps[k];
      // emplace keeps the first cell when a character repeats; NoCharacterTwice reports such
      // repeats.
      t.index.emplace(cps[k], r * t.columns + k);
    }
  }
  return t;
}

// The sheet as ARGB8888, so pixels read the same whatever the file's colour type.
struct Sheet {
  SDL_Surface* s = nullptr;
  ~Sheet() { SDL_FreeSurface(s); }
  // Reads one 32-bit ARGB pixel; shifting by 8 and truncating to Uint8 leaves the green byte.
  Uint8 grey(int x, int y) const {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    return Uint8(row[x] >> 8);  // green channel: the glyphs are grey, so any channel will do
  }
  // Copies the 32x32 cell at a row-major index, row by row, as 1024 grey bytes. With 64 columns,
  // index 70 starts at x = 6*32 = 192 and y = 1*32 = 32.
  std::vector<Uint8> cell(int index, int columns) const {
    std::vector<Uint8> px;
    const int cx = index % columns * kCell, cy = index / columns * kCell;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) px.push_back(grey(cx + x, cy + y));
    return px;
  }
};

class GlyphsTest : public ::testing::Test {
 protected:
  // Loads the table and sheet once for the whole suite. If IMG_Load fails, sheet_->s stays null,
  // and each test that reads the sheet asserts it is non-null first.
  static void SetUpTestSuite() {
    table_ = new Table(loadTable());
    sheet_ = new Sheet;
    if (SDL_Surface* loaded = IMG_Load((std::string(GAME_DIR) + "/font/font").c_str())) {
      sheet_->s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  static void TearDownTestSuite() {
    delete table_;
    delete sheet_;
  }
  // Every test stops at once if the table failed to parse.
  void SetUp() override { ASSERT_EQ(table_->error, ""); }

  static bool has(const std::string& ch) { return table_->index.count(ch) != 0; }

  static Table* table_;
  static Sheet* sheet_;
};

Table* GlyphsTest::table_ = nullptr;
Sheet* GlyphsTest::sheet_ = nullptr;

TEST_F(GlyphsTest, TableHasItsDeclaredShapeWithCrLfLines) {
  const Table& t = *table_;
  EXPECT_GT(t.rows, 0);
  EXPECT_GT(t.columns, 0);
  EXPECT_LE(t.rows * t.columns, 5001);
  // The file must hold exactly as many text lines as its header declares rows.
  ASSERT_EQ(int(t.lines.size()), t.rows);
  for (int r = 0; r < t.rows; ++r) {
    const std::size_t n = splitCodePoints(t.lines[r]).size();
    // Every line but the last must be full; the last may hold from one character up to a full row.
    if (r + 1 < t.rows)
      EXPECT_EQ(n, std::size_t(t.columns)) << "line " << r + 2 << " is short";
    else
      EXPECT_TRUE(n >= 1 && n <= std::size_t(t.columns)) << "the last line holds " << n;
  }
  EXPECT_EQ(t.bytes.substr(t.bytes.size() - 2), "\r\n");
  // Every LF must follow a CR and every CR must precede an LF, so no line break is bare.
  for (std::size_t i = 0; i < t.bytes.size(); ++i) {
    if (t.bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && t.bytes[i - 1] == '\r') << "bare LF at byte " << i;
    }
    if (t.bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < t.bytes.size() && t.bytes[i + 1] == '\n') << "bare CR at byte " << i;
    }
  }
}

TEST_F(GlyphsTest, NoCharacterTwice) {
  std::map<std::string, int> count;
  for (const std::string& e : table_->entries)
    if (!e.empty()) ++count[e];
  for (const auto& [ch, n] : count) EXPECT_EQ(n, 1) << ch << " is listed " << n << " times";
}

TEST_F(GlyphsTest, CoversAsciiAndJisNonKanjiAndLevelOne) {
  for (const char* ch : {"亜", "腕", "霧", "島", "兄", "妹", "宝", "箱", "勝", "負", "「", "」", "ー", "…", "Ａ",
                         "ｚ", "０", "あ", "ゑ", "ヶ", "Ω",  "Я",  "─",  "╋",  "”",  "＠", "～", "A",  "~", "#"})
    EXPECT_TRUE(has(ch)) << ch;
  // Every printable ASCII character, 0x20 through 0x7E, must have a cell.
  for (char c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(has(std::string(1, c))) << "ASCII " << int(c);
  int mapped = 0;
  // JIS X 0208 rows 1 to 8 hold the non-kanji and rows 16 to 47 the level-one kanji; rows 9 to 15
  // are skipped.
  for (int row = 1; row <= 47; ++row) {
    if (row > 8 && row < 16) continue;
    for (int cell = 1; cell <= 94; ++cell) {
      std::optional<std::string> ch = cp932ToUtf8Exact(jisToCp932(row, cell));
      // Cells with no CP932 mapping, or that decode to more than one code point, are not counted.
      if (!ch || splitCodePoints(*ch).size() != 1) continue;
      ++mapped;
      EXPECT_TRUE(has(*ch)) << "JIS row " << row << " cell " << cell << ": " << *ch;
    }
  }
  EXPECT_GT(mapped, 3400);  // 2965 kanji of level 1 and the non-kanji rows
}

// A character a text uses but the table lacks shows in the game as a solid red square.
TEST_F(GlyphsTest, EveryCharacterOfTheSourcesIsInTheTable) {
  std::set<std::string> used;
  // Collects every character at or above U+00A0 used in any non-hidden source file.
  for (const auto& e : fs::recursive_directory_iterator(fs::path(SOURCE_DIR) / "src")) {
    if (!e.is_regular_file() || e.path().filename().string().starts_with(".")) continue;
    for (const char32_t c : platform::decodeUtf8(readFile(e.path())))
      if (c >= 0xA0) used.insert(platform::encodeUtf8(c));
  }
  ASSERT_FALSE(used.empty());
  for (const std::string& ch : used) {
    // Characters CP932 cannot hold cannot be in the table; the build warns about them.
    std::optional<std::string> bytes = utf8ToCp932Exact(ch);
    // Skips characters that cannot make a round trip through CP932 unchanged.
    if (!bytes || cp932ToUtf8Exact(*bytes) != ch) continue;
    EXPECT_TRUE(has(ch)) << ch << " (U+" << std::hex << std::uppercase << unsigned(scalar(ch)) << ")";
  }
}

TEST_F(GlyphsTest, WaveDashRoundTripsAsFullWidthTilde) {
  // CP932 reads 0x8160 as U+FF5E; strict Shift-JIS would give U+301C and texts would miss it.
  const std::string tilde = "\xEF\xBD\x9E";  // U+FF5E
  ASSERT_TRUE(has(tilde));
  EXPECT_FALSE(has("\xE3\x80\x9C"));  // U+301C
  // The raw table bytes must contain the CP932 pair itself, not only its decoded form.
  EXPECT_NE(table_->bytes.find("\x81\x60"), std::string::npos);
  const int i = table_->index.at(tilde);
  EXPECT_EQ(scalar(table_->entries[i]), U'\uFF5E');
}

TEST_F(GlyphsTest, SheetHasOneCellPerTableEntry) {
  ASSERT_NE(sheet_->s, nullptr) << IMG_GetError();
  // Each table cell maps to one 32-pixel square, so the sheet measures columns by rows of them.
  EXPECT_EQ(sheet_->s->w, table_->columns * kCell);
  EXPECT_EQ(sheet_->s->h, table_->rows * kCell);
}

TEST_F(GlyphsTest, CellsHoldWhiteGlyphsOnBlackInsideTheirOwnSquare) {
  ASSERT_NE(sheet_->s, nullptr) << IMG_GetError();
  const int columns = table_->columns;
  const std::vector<Uint8> a = sheet_->cell(table_->index.at("Ａ"), columns);
  EXPECT_EQ(*std::max_element(a.begin(), a.end()), 255) << "Ａ has no white pixel";
  EXPECT_GT(std::count_if(a.begin(), a.end(), [](Uint8 v) { return v > 128; }), 40) << "Ａ is blank";
  EXPECT_NE(a, sheet_->cell(table_->index.at("Ｂ"), columns));

  // The outermost ring of every cell stays black, so a glyph never bleeds into its neighbour
  // and the sampling window may shift a little without picking up a stray edge.
  for (std::size_t i = 0; i < table_->entries.size(); ++i) {
    if (table_->entries[i].empty()) continue;
    const std::vector<Uint8> px = sheet_->cell(int(i), columns);
    for (int k = 0; k < kCell; ++k) {
      // Holds the k-th pixel of the cell's top row, bottom row, left column and right column.
      const int ring[4] = {px[k], px[(kCell - 1) * kCell + k], px[k * kCell], px[k * kCell + kCell - 1]};
      ASSERT_EQ(*std::max_element(ring, ring + 4), 0) << "cell " << i << " (" << table_->entries[i] << ")";
    }
  }
  // The space cell must be entirely black.
  const std::vector<Uint8> space = sheet_->cell(table_->index.at(" "), columns);
  EXPECT_EQ(*std::max_element(space.begin(), space.end()), 0);
}

// The system-font path prints "”" for "＠"; the sheet must show the same mark.
TEST_F(GlyphsTest, AtSignCellShowsClosingQuote) {
  ASSERT_NE(sheet_->s, nullptr) << IMG_GetError();
  const std::vector<Uint8> at = sheet_->cell(table_->index.at("＠"), table_->columns);
  const std::vector<Uint8> quote = sheet_->cell(table_->index.at("”"), table_->columns);
  // The two cells must match pixel for pixel, and the check below rules out both being blank.
  EXPECT_EQ(at, quote);
  EXPECT_GT(*std::max_element(at.begin(), at.end()), 128);
}

}  // namespace
