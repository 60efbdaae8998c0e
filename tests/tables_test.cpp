// Tables across the story: every picture and piece a step names is in the game folder, every
// dialogue row is shown by a step, and the staff table stands as the roll expects it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "duel/duel.h"
#include "frame/frame.h"
#include "platform/files/files.h"
#include "scenario/scenario.h"
#include "scenario/steps.h"
#include "scenario_view.h"
#include "text/dialogue.h"

using namespace scenario_testing;
namespace fs = std::filesystem;

TEST(Tables, EveryPictureAndPieceAStepNamesIsInTheGameFolder) {
  std::set<std::string> names = namedMedia();
  for (const std::string& name : duelMedia()) names.insert(name);
  // The tables hold the names of every kind of step: notice, title, scene cuts, transitions,
  // the roll, the spoiler guard, the endings.
  for (const char* known :
       {"graphic\\event\\author.qzg", "graphic\\event\\title.qzj", "graphic\\event\\flight2.qzj",
        "graphic\\event\\night1.qzj", "graphic\\event\\gambler10.qzj", "graphic\\event\\chrselect.qzj",
        "graphic\\event\\stage1.qzj", "graphic\\event\\palacefl2.qzj", "midi\\title.qzm", "midi\\Menu.qzm",
        "midi\\C_Select.qzm", "midi\\staff.qzm", "midi\\sorry.qzm", "midi\\palacefl.qzm", "midi\\duel.qzm",
        "midi\\showdown.qzm"})
    EXPECT_TRUE(names.count(known)) << known << " is in no table";
  EXPECT_GT(names.size(), 80u);

  const platform::GameFolder game(GAME_DIR);
  for (const std::string& name : names) {
    // The game folder's names are exact: "Menu.qzm" is not "menu.qzm".
    EXPECT_TRUE(game.exists(name)) << name;
    std::error_code ec;
    EXPECT_GT(fs::file_size(game.map(name), ec), 0u) << name;
  }
}

TEST(Tables, EveryStoryRowIsShownByAStepAndEveryRowAStepShowsIsWritten) {
  // Read from the tables alone: a row shown from code would be missing here.
  std::set<std::pair<int, int>> shown;
  for (const steps::Sequence* s : steps::allSequences())
    for (const steps::Action& a : s->everyAction())
      if (a.kind == steps::Action::Kind::row) shown.insert({number(a.scene), a.row});
  for (const auto& [scene, row] : shown) {
    ASSERT_TRUE(scene >= 0 && scene <= 4) << "scene " << scene;
    EXPECT_LT(std::size_t(row), dialogue::scene(numbered<Scene>(scene)).size()) << "scene " << scene << " row " << row;
  }
  for (const Scene scene : kEveryScene)
    for (std::size_t row = 0; row < dialogue::scene(scene).size(); ++row)
      EXPECT_TRUE(shown.count({number(scene), int(row)}))
          << "scene " << scene << " row " << row << " is shown by no step";
}

TEST(Tables, StaffTableHoldsItsEntriesAtTheirPlaces) {
  testing_support::TestGame t;
  const auto& lines = クレジットデータ();
  ASSERT_EQ(lines.size(), 148u) << "the roll ends at its marker";

  const std::map<int, std::string> fixed = {
      {0, "★Staff★"},
      {5, "メインプログラム"},
      {12, "イベントプログラム"},
      {19, "デュエルプログラム"},
      {26, "音楽・音響再生プログラム"},
      {33, "キャラクターデザイン"},
      {41, "キャラクターCG"},
      {49, "オブジェクトCG"},
      {57, "デュエル画面"},
      {64, "イベント背景"},
      {73, "音楽"},
      {83, "音響効果"},
      {94, "シナリオ"},
      {101, "デバッグ"},
      {108, "監督"},
      {115, "エグゼクティヴ　プロデューサー"},
      {122, "  Thank you        "},
      {123, "   for playing！   "},
      {147, "*"},
  };
  const std::set<int> names = {7,  14, 21, 28, 35, 36, 43, 44, 51, 52, 59,  66,  67,  68,
                               75, 76, 77, 78, 85, 86, 87, 88, 89, 96, 103, 110, 117, 125};
  EXPECT_EQ(fixed.size() + names.size(), 47u);

  for (int i = 0; i < int(lines.size()); ++i) {
    if (auto f = fixed.find(i); f != fixed.end()) {
      EXPECT_EQ(lines[i], f->second) << i;
    } else if (names.count(i)) {
      EXPECT_FALSE(lines[i].empty()) << i;
      EXPECT_NE(lines[i], "*") << i;
    } else {
      EXPECT_EQ(lines[i], "") << i;
    }
  }
  EXPECT_TRUE(lines[78].starts_with("（") && lines[78].ends_with("）")) << lines[78];
  // The roll measures lines in characters of 32 pixels and prints them in a 768-pixel frame.
  for (int i = 0; i < 147; ++i) EXPECT_LE(platform::splitCodePoints(lines[i]).size(), 24u) << i << " " << lines[i];
}

TEST(Tables, StaffLinesAreCentredByTheirLength) {
  struct Case {
    int index;
    int x;          // left edge of the first cell
    int firstCell;  // cells that hold something to see; spaces are blank cells
    int lastCell;
  } cases[] = {
      {0, 272, 0, 6},     // "★Staff★", 7 characters
      {115, 144, 0, 14},  // a 15-character heading
      {122, 80, 2, 10},   // "  Thank you        "
      {123, 80, 3, 15},   // "   for playing！   "
  };
  for (const Case& c : cases) {
    testing_support::TestGame t;
    GameState& g = t.g();
    総合(g, kModeIdle);
    grpl(g, "");
    スタッフ表示初期(g);
    g.script.staffLineIndex = c.index;
    // One printing tick, then 32 scrolling ticks lift the line into the bottom 32 rows.
    t.host.ticks(33);
    ASSERT_EQ(g.script.staffLineIndex, c.index + 1);
    const Surface shot = t.host.capture();
    int minX = 10000, maxX = -1;
    for (int y = 512; y < 544; ++y)
      for (int x = 0; x < 731; ++x)
        if (shot.at(x, y) != kBlack) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
    EXPECT_GE(minX, c.x + 32 * c.firstCell) << c.index;
    EXPECT_LT(minX, c.x + 32 * (c.firstCell + 1)) << c.index;
    EXPECT_GE(maxX, c.x + 32 * c.lastCell) << c.index;
    EXPECT_LT(maxX, c.x + 32 * (c.lastCell + 1)) << c.index;
    EXPECT_EQ(lit(shot, 0, 0, 730, 511), 0) << c.index << ": nothing else shows";
  }
}
