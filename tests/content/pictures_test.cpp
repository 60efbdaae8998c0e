// Every picture the game loads: present, decodable from its content, of the size its
// screen copies out of it, and no two of them (nor two cells of one sheet) the same.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

struct PictureLayout {
  const char* path;  // relative to the game folder
  int cellW, cellH;  // one picture of a sheet; the whole picture when cols = rows = 1
  int cols, rows;
};

constexpr int kSceneW = 800;
constexpr int kSceneH = 544;

std::vector<PictureLayout> allPictures() {
  static const char* const kScenes[] = {
      "author.qzg",     "title.qzj",      "outside.qzj",    "opening1.qzj",   "opening2.qzj",    "opening3.qzj",
      "flight.qzj",     "flight2.qzj",    "palacefl1.qzj",  "palacefl2.qzj",  "palacefl3.qzj",   "palacefl4.qzj",
      "palacefl5.qzj",  "palacefl6.qzj",  "palacefl7.qzj",  "palacefl8.qzj",  "palacefl9.qzj",   "palacefl10.qzj",
      "palacefl11.qzj", "palacefl12.qzj", "palacefl13.qzj", "palacefl14.qzj", "palacein1.qzj",   "palacetop1.qzj",
      "night1.qzj",     "chrselect.qzj",  "stage1.qzj",     "forfeiture.qzj", "forfeiture2.qzj", "gambler1.qzj",
      "gambler2.qzj",   "gambler3.qzj",   "gambler4.qzj",   "gambler5.qzj",   "gambler6.qzj",    "gambler7.qzj",
      "gambler8.qzj",   "gambler10.qzj",  "gambler11.qzj",  "gambler12.qzj",  "gambler13.qzj",   "gambler14.qzj",
      "gambler15.qzj",  "gambler16.qzj",  "gambler17.qzj",  "gambler18.qzj",  "gambler19.qzj",   "gambler20.qzj",
      "gambler21.qzj",  "gambler22.qzj",  "gambler23.qzj",  "gambler24.qzj",  "gambler25.qzj",   "gambler26.qzj",
      "gambler27.qzj",  "gambler28.qzj",  "vault1.qzj",     "vault2.qzj",     "vault3.qzj",      "vault4.qzj",
      "vault5.qzj",     "vault6.qzj",     "vault7.qzj",     "vault8.qzj",     "temple1.qzj",     "temple2.qzj",
      "temple3.qzj",    "final1.qzj",     "final2.qzj",     "final3.qzj",     "final4.qzj",      "final5.qzj",
  };
  static std::vector<std::string> scenePaths;
  std::vector<PictureLayout> specs;
  if (scenePaths.empty())
    for (const char* name : kScenes) scenePaths.push_back(std::string("graphic/event/") + name);
  specs.reserve(scenePaths.size() + 10);  // the scenes and the ten sheets below
  for (const std::string& p : scenePaths) specs.push_back({p.c_str(), kSceneW, kSceneH, 1, 1});

  // Sheets: cells are copied out at fixed offsets, so the layout is exact.
  specs.push_back({"charact/treasure_c.qzg", 48, 48, 4, 1});  // closed, empty, gold, skeleton
  specs.push_back({"charact/faces.qzg", 96, 96, 3, 3});       // expression x character
  specs.push_back({"charact/judgement.qzg", 192, 64, 1, 2});  // safe, out
  specs.push_back({"charact/G_Start.qzg", 192, 64, 1, 1});
  specs.push_back({"charact/win.qzg", 550, 64, 1, 3});        // player 1, player 2, computer
  specs.push_back({"charact/R_Select.qzg", 256, 160, 2, 1});  // standard, double
  specs.push_back({"charact/mode.qzg", 128, 192, 4, 1});      // story, two, computer, staff
  specs.push_back({"charact/menu.qzg", 256, 96, 1, 1});
  specs.push_back({"charact/C_selectt.qzg", 690, 70, 1, 1});
  specs.push_back({"charact/C_selects.qzg", 256, 48, 1, 3});  // player 1, player 2, computer
  return specs;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::string fullPath(const char* rel) { return std::string(GAME_DIR) + "/" + rel; }

// Decoded as 32-bit RGBA so pictures of different stored formats compare by what they show.
SurfacePtr loadRgba(const std::string& path, std::string* error) {
  SurfacePtr raw(IMG_Load(path.c_str()));
  if (!raw) {
    *error = IMG_GetError();
    return nullptr;
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) *error = SDL_GetError();
  return rgba;
}

std::vector<uint8_t> pixelsOf(const SDL_Surface* s, int x, int y, int w, int h) {
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(w) * h * 4);
  for (int row = y; row < y + h; ++row) {
    const auto* line = static_cast<const uint8_t*>(s->pixels) + row * s->pitch + x * 4;
    out.insert(out.end(), line, line + w * 4);
  }
  return out;
}

size_t distinctColours(const SDL_Surface* s, size_t enough) {
  std::set<uint32_t> seen;
  for (int row = 0; row < s->h && seen.size() < enough; ++row) {
    const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + row * s->pitch);
    for (int x = 0; x < s->w && seen.size() < enough; ++x) seen.insert(line[x]);
  }
  return seen.size();
}

// Names the picture when gtest prints a failing case.
void PrintTo(const PictureLayout& picture, std::ostream* os) { *os << picture.path; }

std::string testName(const testing::TestParamInfo<PictureLayout>& info) {
  std::string name = info.param.path;
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class Picture : public testing::TestWithParam<PictureLayout> {};

TEST_P(Picture, DecodesAtItsLayoutSizeWithDistinctCells) {
  const PictureLayout& picture = GetParam();
  const std::string path = fullPath(picture.path);
  std::string error;
  SurfacePtr pic = loadRgba(path, &error);
  ASSERT_TRUE(pic) << picture.path << ": missing or not decodable (" << error << ")";

  const int wantW = picture.cellW * picture.cols, wantH = picture.cellH * picture.rows;
  ASSERT_EQ(pic->w, wantW) << picture.path << ": width " << pic->w << ", the screen copies " << picture.cols
                           << " cell(s) of " << picture.cellW << " across";
  ASSERT_EQ(pic->h, wantH) << picture.path << ": height " << pic->h << ", the screen copies " << picture.rows
                           << " cell(s) of " << picture.cellH << " down";

  // A flat fill is a stand-in, not a picture.
  EXPECT_GE(distinctColours(pic.get(), 16), 16u) << picture.path << ": fewer than 16 colours";

  // Two identical cells mean a state of the screen would look like another one.
  std::vector<std::vector<uint8_t>> cells;
  for (int r = 0; r < picture.rows; ++r)
    for (int c = 0; c < picture.cols; ++c)
      cells.push_back(pixelsOf(pic.get(), c * picture.cellW, r * picture.cellH, picture.cellW, picture.cellH));
  for (size_t a = 0; a < cells.size(); ++a)
    for (size_t b = a + 1; b < cells.size(); ++b)
      EXPECT_NE(cells[a], cells[b]) << picture.path << ": cell " << a << " and cell " << b
                                    << " (row-major) are identical";
}

INSTANTIATE_TEST_SUITE_P(Game, Picture, testing::ValuesIn(allPictures()), testName);

uint64_t fingerprint(const SDL_Surface* s) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto feed = [&h](uint8_t byte) { h = (h ^ byte) * 1099511628211ull; };
  for (int v : {s->w, s->h})
    for (int shift = 0; shift < 32; shift += 8) feed(static_cast<uint8_t>(v >> shift));
  for (uint8_t byte : pixelsOf(s, 0, 0, s->w, s->h)) feed(byte);
  return h;
}

TEST(Pictures, NoTwoNamesShareThePixels) {
  std::map<uint64_t, std::string> byFingerprint;
  for (const PictureLayout& picture : allPictures()) {
    std::string error;
    SurfacePtr pic = loadRgba(fullPath(picture.path), &error);
    if (!pic) continue;  // reported by the per-picture test
    auto [it, inserted] = byFingerprint.emplace(fingerprint(pic.get()), picture.path);
    if (inserted) continue;
    // Same fingerprint: compare the pixels themselves before calling it a copy.
    SurfacePtr other = loadRgba(fullPath(it->second.c_str()), &error);
    ASSERT_TRUE(other) << it->second << ": decoded once, not twice (" << error << ")";
    EXPECT_FALSE(other->w == pic->w && other->h == pic->h &&
                 pixelsOf(other.get(), 0, 0, other->w, other->h) == pixelsOf(pic.get(), 0, 0, pic->w, pic->h))
        << picture.path << " shows exactly the same pixels as " << it->second;
  }
}

}  // namespace
