// Start-up of the frame: the window's surfaces, colours, glyphs, per-speed tables and setting files.
#include <cmath>
#include <filesystem>
#include <future>
#include <utility>
#include <vector>

#include "frame/frame.h"
#include "frame/glyph_table.h"
#include "frame/ids.h"
#include "frame/settings.h"
#include "frame/translation.h"
#include "platform/pictures/pictures.h"

using platform::PenMode;

namespace {

// The message names the game's own name for the picture together with the path it maps to on disk.
void pictureFailure(GameState& g, std::string_view gameName, const platform::Message& why) {
  g.platform.fatal(platform::fileFailure(
      {"The picture \"" + std::string(gameName) + "\" could not be loaded", "画像を読み込めませんでした。"},
      g.platform.folder.map(gameName), why));
}

}  // namespace

// The name passes through localPicture, so the player's language picks the file, and is then
// mapped to a path; a missing surface goes to pictureFailure.
std::shared_ptr<const Surface> pictureOrDie(GameState& g, std::string_view picture) {
  const std::string gameName = localPicture(g, picture);
  platform::Picture p = platform::sharedPicture(g.platform.folder.map(gameName));
  if (!p.surface) pictureFailure(g, gameName, p.why);
  return std::move(p.surface);
}

// Each name is mapped the same way pictureOrDie and loadPictureOrDie map theirs, so what
// decodeAhead works on are the same files that are loaded later.
void decodePicturesAhead(GameState& g, const std::vector<std::string>& pictures) {
  std::vector<std::filesystem::path> files;
  files.reserve(pictures.size());
  for (const std::string& picture : pictures) files.push_back(g.platform.folder.map(localPicture(g, picture)));
  platform::decodeAhead(std::move(files));
}

void loadPictureOrDie(GameState& g, std::string_view picture, Surface& into) {
  const std::string gameName = localPicture(g, picture);
  const std::filesystem::path file = g.platform.folder.map(gameName);
  const platform::Message why = platform::loadPicture(file, into);
  if (!why.empty()) pictureFailure(g, gameName, why);
}

// textPalette is stored channel first, [channel][colour], so k picks one column across the three
// channel rows.
platform::Pixel paletteColour(const GameState& g, int k) {
  return platform::rgb(g.text.textPalette[0][k], g.text.textPalette[1][k], g.text.textPalette[2][k]);
}

namespace {

void fillPalette(GameState& g) {
  // Eight colours, each an RGB row, copied transposed into textPalette; colour 0 is a dark grey,
  // not black.
  static constexpr int kColours[8][3] = {{64, 64, 64}, {0, 0, 255},   {255, 0, 0},   {255, 0, 255},
                                         {0, 255, 0},  {0, 255, 255}, {255, 255, 0}, {255, 255, 255}};
  for (int k = 0; k < 8; ++k)
    for (int c = 0; c < 3; ++c) g.text.textPalette[c][k] = kColours[k][c];
}

// The sheets frames are copied from, in the player's language; the failures by file.
std::vector<std::pair<std::string, platform::Message>> readWordSheets(GameState& g) {
  Surfaces& s = g.s;
  const std::pair<Surface*, const char*> sheets[] = {
      {&s.Box_M, "charact\\treasure_c.qzg"},
      {&s.Face_M, "charact\\faces.qzg"},
      {&s.Judgement_M, "charact\\judgement.qzg"},
      {&s.G_Start_M, "charact\\G_Start.qzg"},
      {&s.Win_M, "charact\\win.qzg"},
      {&s.R_SelectM, "charact\\R_Select.qzg"},
      {&s.Mode_M, "charact\\mode.qzg"},
      {&s.Menu_M, "charact\\menu.qzg"},
      {&s.C_SelectTM, "charact\\C_selectt.qzg"},
      {&s.C_SelectWM, "charact\\C_selects.qzg"},
  };
  std::vector<std::pair<std::string, platform::Message>> failures;
  // Every sheet is tried even after one fails, so all failures can be reported together.
  for (auto [surface, sheet] : sheets) {
    std::string file = localPicture(g, sheet);
    if (platform::Message why = platform::loadPicture(g.platform.folder.map(file), *surface); !why.empty())
      failures.emplace_back(std::move(file), std::move(why));
  }
  return failures;
}

void loadSheets(GameState& g) {
  // The glyph sheet is by far the largest picture: it is decoded on a thread of its own while
  // the others load here. Failures are reported in the order the sheets are listed.
  const char* glyphSheet = "font\\font.";
  const std::filesystem::path glyphFile = g.platform.folder.map(glyphSheet);
  Surface glyphs;
  std::future<platform::Message> glyphsLoaded =
      std::async(std::launch::async, [&glyphFile, &glyphs] { return platform::loadPicture(glyphFile, glyphs); });
  std::vector<std::pair<std::string, platform::Message>> failures = readWordSheets(g);
  // get() also rethrows anything the loader threw on its thread.
  if (platform::Message why = glyphsLoaded.get(); !why.empty()) failures.insert(failures.begin(), {glyphSheet, why});
  // The glyph pixels move into FTS before any failure is reported.
  g.s.FTS.takePixels(glyphs);
  for (const auto& [file, why] : failures) pictureFailure(g, file, why);
}

void fillSurfaceTables(GameState& g) {
  Surfaces& s = g.s;
  auto& t = g.surfaces;
  // Slots not named below stay nullptr, which setDrawingDefaults skips.
  t.bySlot.fill(nullptr);
  // A run of slots that all name one surface.
  const auto fill = [&t](SurfaceSlot first, SurfaceSlot last, Surface* surface) {
    // The run includes both ends, stepping with nextSlot.
    for (SurfaceSlot slot = first; slot <= last; slot = nextSlot(slot)) t[slot] = surface;
  };
  t[kSlotMessage] = &s.msgbx;
  t[kSlotSpareMessage] = &s.Msgbx2;
  for (SurfaceSlot slot = kSlotFirstAnswer; slot <= kSlotLastAnswer; slot = nextSlot(slot))
    t[slot] = &s.Answer[std::size_t(number(slot) - number(kSlotFirstAnswer))];
  t[kSlotSprite] = &s.sprite;
  t[kSlotWindow] = &g.platform.window.layer;
  t[kSlotBuffer1] = &s.Buffer1;
  t[kSlotMessageAgain] = &s.msgbx;
  t[kSlotBubble1] = &s.ch_line1;
  t[kSlotBubble2] = &s.ch_line2;
  t[kSlotBuffer2] = &s.buffer2;
  t[kSlotEffect] = &s.efect;
  fill(kSlotFirstMessageNames, kSlotLastMessageNames, &s.msgbx);
  t[kSlotSetup] = &s.ConfigrationS;
  fill(kSlotFirstLateMessageNames, kSlotLastLateMessageNames, &s.msgbx);
  t[kSlotQuizQuestion] = &s.quizqsn;
  t[kSlotQuizTimer] = &s.quiztim;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) g.boxSurfaces[r][c] = &s.box[r * 3 + c];
  g.faceSurfaces = {&s.FaceP1, &s.FaceP2};
  g.ruleSurfaces = {&s.Rule1, &s.Rule2};
  for (int i = 0; i < 4; ++i) g.menuItemSurfaces[i] = &s.Mode_W[i];
  for (int i = 0; i < 3; ++i) g.charFaceSurfaces[0][i] = &s.C_Sel_Fc[i];
}

void setDrawingDefaults(GameState& g) {
  // This runs before the slot loop, so any surface that is also reached through one of those slots
  // ends up in mask mode.
  for (Surface* o : g.platform.window.overlays()) o->penMode = PenMode::R2_COPYPEN;
  // The slots up to the message window's last name draw in AND mode; the two spares after
  // them keep the overlays' copy mode.
  for (SurfaceSlot slot = kSlotMessage; slot <= kSlotLastLateMessageNames; slot = nextSlot(slot))
    if (Surface* surface = g.surfaces[slot]) surface->penMode = PenMode::R2_MASKPEN;
  for (auto& row : g.boxSurfaces)
    for (Surface* b : row) b->penMode = PenMode::R2_MASKPEN;
  for (Surface* m : g.menuItemSurfaces) m->penMode = PenMode::R2_MASKPEN;
  // Set after the slot loop, so efect keeps copy mode even if its slot lies within that run.
  g.s.efect.penMode = PenMode::R2_COPYPEN;
  g.s.efect.penColor = platform::rgb(255, 255, 255);
}

void readGlyphTable(GameState& g) {
  const char* name = "font\\word_t.";
  const std::filesystem::path file = g.platform.folder.map(name);
  const platform::FileBytes read = g.platform.folder.read(name, kGlyphTableFileLimit);
  // An oversized or irregular file counts as damaged; a file that merely could not be read gets
  // the unreadable message.
  if (read.tooLarge || read.notRegular)
    g.platform.fatal(platform::fileFailure(
        {std::string("The glyph table \"") + name + "\" is damaged", "文字の対応表が壊れています。"}, file,
        read.why()));
  if (!read.bytes)
    g.platform.fatal(platform::fileFailure(
        {std::string("The glyph table \"") + name + "\" could not be read", "文字の対応表を読み込めませんでした。"},
        file, read.why()));
  GlyphTable table = parseGlyphTable(*read.bytes);
  if (!table.error.empty())
    g.platform.fatal(platform::fileFailure(
        {std::string("The glyph table \"") + name + "\" is damaged", "文字の対応表が壊れています。"}, file,
        {table.error, table.errorJapanese}));
  g.text.glyphRows = table.rows;
  g.text.glyphColumns = table.columns;
  g.text.glyphChars = std::move(table.chars);
  // Cleared first so a second read keeps no stale entries; try_emplace keeps the first cell of a
  // repeated character, so one listed at cells 3 and 40 maps to 3.
  g.text.glyphCellOf.clear();
  for (int i = 0; i < int(g.text.glyphChars.size()); ++i) g.text.glyphCellOf.try_emplace(g.text.glyphChars[i], i);
}

}  // namespace

// Returns true only when "Speed." holds all three values and "fontcfg.txt" reads and parses; any
// other outcome gives false.
bool readSettings(GameState& g) {
  std::optional<std::string> bytes = g.platform.folder.readBytes("Speed.", kSettingFileLimit);
  if (!bytes) return false;
  // Values read before a short file ends stay, as the setup screen writes them back.
  const std::vector<int> speed = parseSpeedFile(*bytes);
  if (!speed.empty()) g.settings.speedClass = numbered<SpeedClass>(speed[0]);
  if (speed.size() > 1) g.settings.challengeSeen = numbered<ChallengeSeen>(speed[1]);
  if (speed.size() > 2) g.settings.gameCleared = numbered<GameCleared>(speed[2]);
  // When "Speed." is short, the font file is not read at all.
  if (speed.size() < 3) return false;
  try {
    フォント設定読み込み(g);
  } catch (const SettingsReadError&) {
    return false;
  }
  return true;
}

void loadWordSheets(GameState& g) {
  // Failures are reported in list order, only after every sheet has been tried.
  for (const auto& [file, why] : readWordSheets(g)) pictureFailure(g, file, why);
}

// The order matters: setDrawingDefaults reads the slot and box tables that fillSurfaceTables
// fills, and those tables point at surfaces that loadSheets has already loaded.
void prepareFrame(GameState& g) {
  fillPalette(g);
  loadSheets(g);
  fillSurfaceTables(g);
  g.text.closingQuoteChar = "”";
  setDrawingDefaults(g);
  readGlyphTable(g);
}

void fillSpeedTables(GameState& g) {
  // The staff roll interval is the same in all three entries; the two effect tables differ only in
  // their third entry.
  g.settings.staffRollInterval = {16, 16, 16};
  g.settings.effectInterval = {1, 1, 10};
  g.settings.effectStepFactor = {7, 7, 1};
}
