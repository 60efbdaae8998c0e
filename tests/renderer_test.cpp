// The markup renderer and the message window, checked on what the window shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "platform/audio/media_recording.h"
#include "support/pictures.h"
#include "support/test_game.h"
#include "text/text.h"

using platform::Pixel;
using platform::rgb;
using platform::Surface;
using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

std::string times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A started, idle game whose sounds are recorded, with the message window shown.
struct TextGame {
  explicit TextGame(int fontChoice = 0) : t(options(fontChoice, media)) {
    総合(t.g(), kModeIdle);
    t.g().s.msgbx.show(true);
  }
  static TestGameOptions options(int fontChoice, platform::RecordingMedia*& media) {
    auto m = std::make_unique<platform::RecordingMedia>();
    media = m.get();
    return TestGameOptions{.fontChoice = fontChoice, .media = std::move(m)};
  }
  GameState& g() { return t.g(); }
  // The message window's drawing area as the player sees it.
  Surface shown() const {
    const Surface shot = t.host.capture();
    const Surface& box = t.game.state.s.msgbx;
    Surface out("shown", box.width(), box.height());
    bitBlt(out, 0, 0, box.width(), box.height(), shot, box.left + 2, box.top + 2, platform::Rop::SrcCopy);
    return out;
  }
  platform::RecordingMedia* media = nullptr;
  TestGame t;
};

// One expected cell: a glyph of the sheet in a text colour, or (empty ch) the missing-glyph
// square in colour 2.
struct Cell {
  int x, y;
  std::string ch;
  int colour;
};

// The pixels a glyph cell of the bitmap sheet shows in colour k.
Pixel sheetPixel(GameState& g, const std::string& ch, int i, int j, int k) {
  int index = -1;
  for (int n = 0; n < g.text.glyphRows * g.text.glyphColumns; ++n)
    if (g.text.glyphChars[n] == ch) {
      index = n;
      break;
    }
  EXPECT_GE(index, 0) << ch << " is in the glyph table";
  const int sx = 32 * (index % g.text.glyphColumns) + g.settings.fontOffsetX;
  const int sy = 32 * (index / g.text.glyphColumns) + g.settings.fontOffsetY;
  return g.s.FTS.at(sx + i, sy + j) & paletteColour(g, k);
}

// Compares the whole shown surface with the expected cells on black; returns a description
// of the first difference, or "".
std::string differences(GameState& g, const Surface& shown, const std::vector<Cell>& cells) {
  Surface want("want", shown.width(), shown.height());
  for (const Cell& c : cells) {
    int lit = 0;
    for (int j = 0; j < 32; ++j)
      for (int i = 0; i < 32; ++i) {
        if (c.x + i >= want.width() || c.y + j >= want.height()) continue;
        const Pixel p = c.ch.empty() ? paletteColour(g, 2) : sheetPixel(g, c.ch, i, j, c.colour);
        want.row(c.y + j)[c.x + i] = p;
        lit += p != 0;
      }
    if (lit < 20) return "the expected cell at " + std::to_string(c.x) + "," + std::to_string(c.y) + " is blank";
  }
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x)
      if (want.at(x, y) != shown.at(x, y)) {
        char buf[120];
        std::snprintf(buf, sizeof buf, "at (%d, %d): shown %06X, expected %06X", x, y, shown.at(x, y), want.at(x, y));
        return buf;
      }
  return "";
}

std::vector<Cell> row(const std::string& ch, int n, int x0, int y, int colour = 7) {
  std::vector<Cell> cells;
  cells.reserve(n > 0 ? std::size_t(n) : 0);
  for (int k = 0; k < n; ++k) cells.push_back({x0 + 32 * k, y, ch, colour});
  return cells;
}

std::vector<Cell> operator+(std::vector<Cell> a, const std::vector<Cell>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(Renderer, MarkupCases) {
  struct Case {
    const char* what;
    std::string text;
    int x0, y0;
    std::vector<Cell> cells;
    std::vector<std::string> sounds;  // sndPlaySound names, "" for a stop
    int penAfter;                     // the target's pen mode on return; 0: as before the call
  } cases[] = {
      {"empty text", "", 0, 0, {}, {}, 0},
      {"colour codes take no cell", "Ｃ2赤Ｃ7", 0, 0, {{0, 0, "赤", 2}}, {}, platform::R2_COPYPEN},
      {"small colour code letter", "ｃ4赤", 0, 0, {{0, 0, "赤", 4}}, {}, platform::R2_COPYPEN},
      {"colour 0 is grey, not black", "Ｃ0あ", 0, 0, {{0, 0, "あ", 0}}, {}, platform::R2_COPYPEN},
      {"every call starts in colour 7", "あ", 0, 0, {{0, 0, "あ", 7}}, {}, platform::R2_COPYPEN},
      {"23rd character wraps to the next row",
       times("あ", 23),
       0,
       0,
       row("あ", 22, 0, 0) + row("あ", 1, 0, 32),
       {},
       platform::R2_COPYPEN},
      {"22 characters then # leave no blank row",
       times("あ", 22) + "#い",
       0,
       0,
       row("あ", 22, 0, 0) + row("い", 1, 0, 32),
       {},
       platform::R2_COPYPEN},
      {"a space at 672 does not wrap, the next character does",
       times("あ", 21) + "　い",
       0,
       0,
       row("あ", 21, 0, 0) + row("い", 1, 0, 32),
       {},
       platform::R2_COPYPEN},
      {"spaces go on past the edge",
       times("あ", 21) + "  い",
       0,
       0,
       row("あ", 21, 0, 0) + row("い", 1, 0, 32),
       {},
       platform::R2_COPYPEN},
      {"# returns to the caller's x",
       "あ#い#　う",
       100,
       10,
       {{100, 10, "あ", 7}, {100, 42, "い", 7}, {132, 74, "う", 7}},
       {},
       platform::R2_COPYPEN},
      {"the wrap bound is absolute and wraps to the caller's x",
       times("あ", 19),
       100,
       10,
       row("あ", 18, 100, 10) + row("あ", 1, 100, 42),
       {},
       platform::R2_COPYPEN},
      {"sound code of four digits", "Ｓ0011あ", 0, 0, {{0, 0, "あ", 7}}, {"se\\starter.wav"}, platform::R2_COPYPEN},
      {"small sound code letter", "ｓ0022", 0, 0, {}, {"se\\open.wav"}, 0},
      {"sound code at the very end plays sound 0",
       "あＳ",
       0,
       0,
       {{0, 0, "あ", 7}},
       {"se\\Decision.wav"},
       platform::R2_COPYPEN},
      {"sound digits stop at a letter but four characters go",
       "Ｓ13abい",
       0,
       0,
       {{0, 0, "い", 7}},
       {"se\\chime.wav"},
       platform::R2_COPYPEN},
      {"stop codes", "あＱいｑ", 0, 0, row("あ", 1, 0, 0) + row("い", 1, 32, 0), {"", ""}, platform::R2_COPYPEN},
      {"colour code at the very end draws nothing", "あＣ", 0, 0, {{0, 0, "あ", 7}}, {}, platform::R2_COPYPEN},
      {"colour code without a digit is colour 0 and eats the next character",
       "Ｃxあ",
       0,
       0,
       {{0, 0, "あ", 0}},
       {},
       platform::R2_COPYPEN},
      {"missing glyph: a square in colour 2, whatever the text colour",
       "Ｃ5𠀋あ",
       0,
       0,
       {{0, 0, "", 2}, {32, 0, "あ", 5}},
       {},
       platform::R2_COPYPEN},
      {"missing glyph last leaves the AND pen",
       "あ𠀋",
       0,
       0,
       {{0, 0, "あ", 7}, {32, 0, "", 2}},
       {},
       platform::R2_MASKPEN},
      {"ASCII C, S and Q are text",
       "CSQ",
       0,
       0,
       {{0, 0, "C", 7}, {32, 0, "S", 7}, {64, 0, "Q", 7}},
       {},
       platform::R2_COPYPEN},
      {"colour digits 8 and 9 stay in the palette",
       "Ｃ8あＣ9い",
       0,
       0,
       {{0, 0, "あ", 0}, {32, 0, "い", 1}},
       {},
       platform::R2_COPYPEN},
      {"＠ is an ordinary glyph with the sheet", "＠", 0, 0, {{0, 0, "＠", 7}}, {}, platform::R2_COPYPEN},
  };
  TextGame tg;
  GameState& g = tg.g();
  Surface& box = g.s.msgbx;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear(box);
    box.penMode = 1;  // a mode nobody uses, to see whether the call set one
    tg.media->clearRecords();
    Fprces(g, c.x0, c.y0, c.text, kSlotMessage);
    EXPECT_EQ(differences(g, tg.shown(), c.cells), "");
    EXPECT_EQ(tg.media->effects(), c.sounds);
    EXPECT_EQ(box.penMode, c.penAfter ? c.penAfter : 1);
  }
}

TEST(Renderer, GlyphCellShiftMovesTheSampledCell) {
  TextGame tg;
  GameState& g = tg.g();
  for (auto [dx, dy] : {std::pair{3, 0}, {0, -4}, {-10, 10}, {10, -10}}) {
    g.settings.fontOffsetX = dx;
    g.settings.fontOffsetY = dy;
    clear(g.s.msgbx);
    Fprces(g, 64, 32, "Ｃ6永", kSlotMessage);
    EXPECT_EQ(differences(g, tg.shown(), {{64, 32, "永", 6}}), "") << dx << "," << dy;
  }
  // A shifted cell really differs from the unshifted one.
  g.settings.fontOffsetX = 0;
  g.settings.fontOffsetY = 0;
  clear(g.s.msgbx);
  Fprces(g, 64, 32, "Ｃ6永", kSlotMessage);
  const Surface plain = tg.shown();
  g.settings.fontOffsetX = 5;
  clear(g.s.msgbx);
  Fprces(g, 64, 32, "Ｃ6永", kSlotMessage);
  EXPECT_NE(testing_support::countPixels(tg.shown(), 64, 32, 95, 63, rgb(255, 255, 0)),
            testing_support::countPixels(plain, 64, 32, 95, 63, rgb(255, 255, 0)));
}

TEST(Renderer, SystemFontsPrintTheClosingQuoteForTheAtSign) {
  for (int font : {1, 2}) {
    SCOPED_TRACE(font == 1 ? "Gothic" : "Mincho");
    TextGame tg(font);
    GameState& g = tg.g();
    Fprces(g, 0, 0, "Ｃ4＠", kSlotMessage);
    const Surface at = tg.shown();
    clear(g.s.msgbx);
    Fprces(g, 0, 0, "Ｃ4”", kSlotMessage);
    const Surface quote = tg.shown();
    const int lit = testing_support::countPixels(at, 0, 0, 31, 31, 0);
    EXPECT_LT(lit, 32 * 32 - 10) << "something is drawn";
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        ASSERT_EQ(at.at(x, y), quote.at(x, y)) << x << "," << y;
        ASSERT_EQ(at.at(x, y) & ~rgb(0, 255, 0), 0u) << "tinted green by AND";
      }
    // A character the table lacks is a red square here too: the table decides first.
    clear(g.s.msgbx);
    Fprces(g, 0, 0, "𠀋", kSlotMessage);
    EXPECT_EQ(testing_support::countPixels(tg.shown(), 0, 0, 31, 31, rgb(255, 0, 0)), 32 * 32);
  }
}

TEST(MessageWindow, MessageDrawsTheLineAndTheArrow) {
  TextGame tg;
  GameState& g = tg.g();

  showLine(g, times("あ", 22));
  EXPECT_EQ(differences(g, tg.shown(), row("あ", 22, 0, 0) + std::vector<Cell>{{0, 32, "↓", 5}}), "")
      << "a 22-cell line puts the arrow on the next row";

  // The next line replaces the whole window; its sound code plays as it is drawn.
  tg.media->clearRecords();
  showLine(g, "Ｓ0011いう");
  EXPECT_EQ(differences(g, tg.shown(), {{0, 0, "い", 7}, {32, 0, "う", 7}, {64, 0, "↓", 5}}), "");
  EXPECT_EQ(tg.media->effects(), std::vector<std::string>{"se\\starter.wav"});

  // An empty line, and a row the dialogue table does not have, show the arrow alone.
  showLine(g, "");
  EXPECT_EQ(differences(g, tg.shown(), {{0, 0, "↓", 5}}), "");
  for (const auto& [scene, row] : {std::pair{14, 0}, {0, 200}, {0, -1}, {-1, 0}}) {
    Message(g, numbered<Scene>(scene), row);
    EXPECT_EQ(differences(g, tg.shown(), {{0, 0, "↓", 5}}), "") << scene << "/" << row;
  }

  // A row of the table is drawn as the table has it.
  Message(g, kSceneOpening, 0);
  EXPECT_NE(differences(g, tg.shown(), {{0, 0, "↓", 5}}), "");

  // Drawing a line leaves the window's visibility alone.
  g.s.msgbx.show(false);
  Message(g, kSceneOpening, 0);
  EXPECT_FALSE(g.s.msgbx.visible);
}

TEST(MessageWindow, AppearClearAndDisappear) {
  TextGame tg;
  GameState& g = tg.g();
  g.s.msgbx.show(false);
  Fprces(g, 0, 0, "あいう", kSlotMessage);
  メッセージウインドゥ出現(g);
  EXPECT_TRUE(g.s.msgbx.visible);
  EXPECT_EQ(differences(g, tg.shown(), {}), "") << "shown empty";

  Fprces(g, 0, 0, "あいう", kSlotMessage);
  Meser(g);
  EXPECT_TRUE(g.s.msgbx.visible);
  EXPECT_EQ(differences(g, tg.shown(), {}), "");

  // Disappearing: cleared, hidden, and the closing box armed at the
  // class's pace.
  g.settings.speedClass = kSpeedSlow;
  Fprces(g, 0, 0, "あいう", kSlotMessage);
  メッセージウインドゥ消去(g);
  EXPECT_FALSE(g.s.msgbx.visible);
  EXPECT_EQ(testing_support::countPixels(g.s.msgbx, 0, 0, g.s.msgbx.width() - 1, g.s.msgbx.height() - 1, 0),
            g.s.msgbx.width() * g.s.msgbx.height());
  EXPECT_EQ(g.effectType, kEffectClose);
  EXPECT_EQ(g.effectSize, 271.5);
  EXPECT_EQ(tg.t.host.timers.interval(platform::TimerId::total), 1);
  // The caller's next step runs the effect; the window no longer shows in the capture.
  const platform::Surface shot = tg.t.host.capture();
  EXPECT_EQ(shot.at(g.s.msgbx.left, g.s.msgbx.top), tg.t.host.window.layer.at(g.s.msgbx.left, g.s.msgbx.top));
}
