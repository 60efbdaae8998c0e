// Every row of every text table, laid out by the game's renderer: Japanese line-breaking
// rules, every glyph in the sheet, and markup codes that are meant as codes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "duel/duel.h"
#include "menus/menu_texts.h"
#include "platform/files/files.h"
#include "scenario/scenario.h"
#include "support/test_game.h"
#include "support/text_cells.h"
#include "text/dialogue.h"

namespace {

using testing_support::renderedLines;
using testing_support::TestGame;
using testing_support::TextLine;

// Never the first cell of a row: closing brackets and punctuation, small kana, the
// long-vowel mark, the middle dot and the ellipses.
const std::set<std::string> kNoLineStart = {"、", "。", "，", "．", "」", "』", "）", "］", "｝", "】", "〉",
                                            "》", "！", "？", "・", "ー", "…",  "‥",  "～", "ぁ", "ぃ", "ぅ",
                                            "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ィ", "ゥ", "ェ",
                                            "ォ", "ッ", "ャ", "ュ", "ョ", "ヮ", "ヵ", "ヶ"};
// Never the last cell of a row: opening brackets.
const std::set<std::string> kNoLineEnd = {"「", "『", "（", "［", "｛", "【", "〈", "《"};

// One text as the game shows it: what to draw and where its left edge is.
struct Shown {
  std::string where;
  std::string text;
  int x0 = 0;
  bool rowStartSound = false;  // a sound code may open the text
};

std::vector<Shown> everyText() {
  std::vector<Shown> out;
  for (int scene = 0; scene < 15; ++scene)
    for (std::size_t row = 0; row < dialogue::scene(numbered<Scene>(scene)).size(); ++row) {
      const std::string text(dialogue::scene(numbered<Scene>(scene))[row]);
      if (text.empty()) continue;
      // The message window draws the row with its prompt arrow.
      out.push_back(
          {"dialogue scene " + std::to_string(scene) + " row " + std::to_string(row), text + "Ｃ5↓", 0, true});
    }
  for (std::size_t i = 0; i < クレジットデータ().size(); ++i) {
    const std::string& entry = クレジットデータ()[i];
    if (entry.empty() || entry == "*") continue;
    const int length = int(platform::splitCodePoints(entry).size());
    out.push_back({"staff roll line " + std::to_string(i), entry, int((768 - 32 * length) / 2.0)});
  }
  for (const Character c : kEveryCharacter)
    for (Expression face : {kFaceNormal, kFaceGrin, kFaceShocked})
      out.push_back({"call-out " + std::to_string(number(c)) + "/" + std::to_string(number(face)),
                     std::string(duelLine(c, face))});
  for (std::size_t i = 0; i < menu_texts::kAll.size(); ++i)
    out.push_back({"menu text " + std::to_string(i), std::string(menu_texts::kAll[i].text)});
  return out;
}

class TextTables : public ::testing::Test {
 protected:
  TestGame game;
  std::vector<Shown> texts = everyText();
};

TEST_F(TextTables, CoverEveryTableOfTheGame) {
  std::set<std::string> kinds;
  for (const Shown& t : texts) kinds.insert(t.where.substr(0, t.where.find(' ')));
  EXPECT_EQ(kinds, (std::set<std::string>{"dialogue", "staff", "call-out", "menu"}));
  EXPECT_GT(texts.size(), 200u);
}

TEST_F(TextTables, EveryDrawnCellIsAGlyphOfTheSheet) {
  for (const Shown& t : texts)
    for (const TextLine& line : renderedLines(game.g(), t.text, t.x0))
      for (const auto& cell : line)
        EXPECT_FALSE(cell.ch.empty()) << t.where << " cell " << cell.column << ": " << t.text;
}

// The message window holds four rows: every dialogue row, its prompt arrow included, fits in
// them and draws something besides the arrow.
TEST_F(TextTables, EveryDialogueRowFitsTheMessageWindowWithItsArrow) {
  constexpr std::size_t kWindowRows = 4;
  int checked = 0;
  for (const Shown& t : texts) {
    if (!t.where.starts_with("dialogue")) continue;
    ++checked;
    const std::vector<TextLine> lines = renderedLines(game.g(), t.text, t.x0);
    EXPECT_LE(lines.size(), kWindowRows) << t.where << ": " << t.text;
    std::size_t cells = 0;
    for (const TextLine& line : lines) cells += line.size();
    EXPECT_GE(cells, 2u) << t.where << " is empty";
  }
  EXPECT_GT(checked, 0);
}

// The prompt arrow follows the row's last words: a row that fills its line to the edge would
// push the arrow alone onto a line of its own.
TEST_F(TextTables, ThePromptArrowNeverStandsAloneOnALine) {
  for (const Shown& t : texts) {
    if (!t.where.starts_with("dialogue")) continue;
    const std::vector<TextLine> lines = renderedLines(game.g(), t.text, t.x0);
    ASSERT_FALSE(lines.empty()) << t.where;
    EXPECT_FALSE(lines.size() > 1 && lines.back().size() == 1 && lines.back().front().ch == "↓")
        << t.where << ": the arrow alone on the last line: " << t.text;
  }
}

// Kinsoku: what may not open or close a row, wherever the renderer wraps or "#" breaks.
TEST_F(TextTables, NoRowOpensOnClosingMarksOrEndsOnAnOpeningBracket) {
  for (const Shown& t : texts) {
    const std::vector<TextLine> lines = renderedLines(game.g(), t.text, t.x0);
    for (std::size_t n = 0; n < lines.size(); ++n) {
      if (lines[n].empty()) continue;
      if (n > 0) {
        EXPECT_FALSE(kNoLineStart.count(lines[n].front().ch))
            << t.where << " row " << n << " opens on " << lines[n].front().ch << ": " << t.text;
      }
      EXPECT_FALSE(kNoLineEnd.count(lines[n].back().ch))
          << t.where << " row " << n << " ends on " << lines[n].back().ch << ": " << t.text;
    }
  }
}

// A row that wrapped and then met "#" after a single cell strands that cell alone.
TEST_F(TextTables, NoBreakLeavesALoneCellBeforeIt) {
  for (const Shown& t : texts) {
    const std::vector<TextLine> lines = renderedLines(game.g(), t.text, t.x0);
    for (std::size_t n = 1; n + 1 < lines.size(); ++n) {
      const bool wrappedInto = !lines[n - 1].empty() && lines[n - 1].back().column == 21;
      EXPECT_FALSE(wrappedInto && lines[n].size() == 1 && !lines[n + 1].empty())
          << t.where << ": \"" << lines[n].front().ch << "\" alone on row " << n << ": " << t.text;
    }
  }
}

// "Ｃ" (or "ｃ") is always a colour code and takes the digit after it; "Ｓ" (or "ｓ") a sound
// code with four digits; "#" a break. None may come from the wording.
TEST_F(TextTables, MarkupCharactersAreAlwaysCodes) {
  auto digit = [](const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; };
  for (const Shown& t : texts) {
    const std::vector<std::string> cps = platform::splitCodePoints(t.text);
    for (std::size_t i = 0; i < cps.size(); ++i) {
      const std::string& c = cps[i];
      if (c == "Ｃ" || c == "ｃ") {
        EXPECT_TRUE(i + 1 < cps.size() && digit(cps[i + 1]) && cps[i + 1] < "8") << t.where << ": " << t.text;
      } else if (c == "Ｓ" || c == "ｓ") {
        bool code = t.rowStartSound && i == 0 && cps.size() > 4;
        for (std::size_t k = 1; code && k <= 4; ++k) code = digit(cps[k]);
        EXPECT_TRUE(code) << t.where << ": a sound code not at the row's start: " << t.text;
      } else if (c == "Ｑ" || c == "ｑ") {
        ADD_FAILURE() << t.where << ": the sound-stop code in a text: " << t.text;
      } else if (c == "#") {
        const bool between = i > 0 && i + 1 < cps.size() && cps[i - 1] != "#" && cps[i + 1] != "#";
        EXPECT_TRUE(between) << t.where << ": a break at an end or doubled: " << t.text;
        EXPECT_TRUE(t.where.starts_with("dialogue") || t.where.starts_with("menu"))
            << t.where << ": a one-line text with a break: " << t.text;
      }
    }
  }
}

// The reader reads itself right: a wrap, a break, codes and a missing glyph.
TEST(RenderedLines, ReadBackWhatTheRendererDrew) {
  TestGame game;
  auto chars = [&](std::string_view text) {
    std::vector<std::string> rows;
    for (const TextLine& line : renderedLines(game.g(), text)) {
      std::string row;
      for (const auto& cell : line) row += cell.ch.empty() ? "?" : cell.ch;
      rows.push_back(row);
    }
    return rows;
  };
  EXPECT_EQ(chars("あいう"), (std::vector<std::string>{"あいう"}));
  EXPECT_EQ(chars("Ｃ4あ#Ｃ2い"), (std::vector<std::string>{"あ", "い"}));
  EXPECT_EQ(chars(std::string(23, 'a')), (std::vector<std::string>{std::string(22, 'a'), "a"}));
  EXPECT_EQ(chars("あ\U0001F600い"), (std::vector<std::string>{"あ?い"}));
  const auto cells = renderedLines(game.g(), "あ　い");
  ASSERT_EQ(cells.size(), 1u);
  ASSERT_EQ(cells[0].size(), 2u);
  EXPECT_EQ(cells[0][1].column, 2);
}

}  // namespace
