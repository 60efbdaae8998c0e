// The opening story from the menu: one row per key, each over its picture with its music,
// the narration over the black screen, and the hand-over to the challenge.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "frame/frame.h"
#include "scenario_view.h"

using namespace scenario_testing;
using platform::VK_RETURN;

namespace {

// What stands behind each row of scene 0 ("" a black screen) and the piece that plays.
struct RowScene {
  const char* picture;
  const char* piece;
};
RowScene sceneOfRow(int row) {
  if (row == 0) return {"", ""};
  if (row <= 1) return {"outside.qzj", "office.qzm"};
  if (row <= 2) return {"opening1.qzj", "office.qzm"};
  if (row <= 4) return {"opening2.qzj", "office.qzm"};
  if (row <= 6) return {"opening3.qzj", "uncle.qzm"};
  if (row <= 11) return {"opening3.qzj", "fear.qzm"};
  if (row <= 15) return {"outside.qzj", "outside.qzm"};
  if (row <= 16) return {"outside.qzj", "flight.qzm"};
  if (row <= 18) return {"flight.qzj", "flight.qzm"};
  if (row <= 19) return {"", "flight.qzm"};
  if (row <= 22) return {"flight2.qzj", "flight.qzm"};
  if (row <= 24) return {"palacefl1.qzj", "mountain.qzm"};
  return {"palacefl2.qzj", "palacefl.qzm"};
}

// The message window's own pixels, compared with rows drawn the same way.
int rowInWindow(const GameState& g, const std::vector<std::vector<Pixel>>& rows) {
  const Surface& m = g.s.msgbx;
  std::vector<Pixel> now;
  for (int y = 0; y < m.height(); ++y) now.insert(now.end(), m.row(y), m.row(y) + m.width());
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == now) return int(i);
  return -1;
}

}  // namespace

TEST(Opening, EveryKeyShowsTheNextRowOverItsPictureWithItsMusic) {
  constexpr int kRows = 33;
  const auto rows = messageRows(0, kRows);
  ASSERT_EQ(std::set(rows.begin(), rows.end()).size(), std::size_t(kRows)) << "the rows must look different";

  Played p;
  toMenu(p);
  TestGame& t = p.t;
  GameState& g = t.g();
  chooseItem(p, 0);
  ASSERT_TRUE(t.tickUntil([&] { return g.eventNo == 3 && g.gameMode == 4; }));
  p.effects();

  // The first tick shows row 0 at once; from the next tick on the opening waits.
  t.host.ticks(1);
  EXPECT_EQ(shownRow(t.host.capture(), g, rows), 0);
  EXPECT_EQ(playingPiece(t), "") << "the menu's music has stopped";

  std::map<std::string, Surface> pictures;
  for (int row = 0; row < kRows; ++row) {
    // Between two keys the window shows only the row before and this one (or nothing).
    const int before = row - 1;
    bool clean = true;
    int calm = 0;
    for (int i = 0; calm < 4; ++i) {
      ASSERT_LT(i, 2000) << "row " << row << " never settles";
      const auto generation = t.host.window.generation();
      const int step = g.scriptStep;
      t.host.ticks(1);
      const int shown = g.s.msgbx.visible ? rowInWindow(g, rows) : -2;
      // -2 hidden, -1 cleared
      if (shown != row && shown != before && shown != -1 && shown != -2) clean = false;
      calm = generation == t.host.window.generation() && step == g.scriptStep ? calm + 1 : 0;
    }
    EXPECT_TRUE(clean) << "another row showed on the way to row " << row;
    EXPECT_EQ(g.eventNo, 3);

    const Surface shot = t.host.capture();
    EXPECT_EQ(shownRow(shot, g, rows), row) << "after " << row << " keys";
    const RowScene scene = sceneOfRow(row);
    if (*scene.picture == 0) {
      EXPECT_EQ(lit(t.host.window.layer, 0, 0, 730, 543), 0) << "row " << row << " stands on black";
    } else {
      auto [at, fresh] = pictures.try_emplace(scene.picture);
      if (fresh) at->second = picture(std::string("graphic\\event\\") + scene.picture);
      EXPECT_EQ(likenessAboveMessages(shot, at->second), 1.0) << "row " << row << " over " << scene.picture;
    }
    EXPECT_EQ(playingPiece(t), scene.piece) << "row " << row;
    if (*scene.piece) EXPECT_EQ(g.musicRepeat, 1) << "row " << row;

    const std::vector<std::string> sounds = p.effects();
    if (row == 15)
      EXPECT_EQ(sounds, std::vector<std::string>{"se\\starter.wav"});
    else if (row == 25)
      EXPECT_EQ(sounds, std::vector<std::string>{"se\\FootSteps2.wav"});
    else
      EXPECT_EQ(sounds, std::vector<std::string>{}) << "row " << row;

    if (row + 1 < kRows) t.key(VK_RETURN);
  }

  // After the last row the picture closes and the challenge takes over, the palace's music
  // still playing for it to stop.
  t.key(VK_RETURN);
  ASSERT_TRUE(t.tickUntil([&] { return g.eventNo != 3; }));
  EXPECT_EQ(g.eventNo, 4);
  EXPECT_EQ(g.gameMode, 4);
  EXPECT_EQ(g.scriptStep, 1);
  EXPECT_FALSE(g.s.msgbx.visible);
  EXPECT_EQ(lit(t.host.capture(), 0, 0, 730, 543), 0);
  EXPECT_EQ(playingPiece(t), "palacefl.qzm");
}

TEST(Opening, NarrationOverTheBlackScreenStaysWhileTheNextPictureOpens) {
  const auto rows = messageRows(0, 21);
  Played p;
  toMenu(p);
  TestGame& t = p.t;
  GameState& g = t.g();
  chooseItem(p, 0);
  ASSERT_TRUE(t.tickUntil([&] { return g.eventNo == 3 && g.gameMode == 4; }));
  t.host.ticks(1);
  for (int row = 0; row < 19; ++row) {
    ASSERT_TRUE(settle(t)) << row;
    t.key(VK_RETURN);
  }
  ASSERT_TRUE(settle(t));
  ASSERT_EQ(shownRow(t.host.capture(), g, rows), 19);
  ASSERT_EQ(lit(t.host.window.layer, 0, 0, 730, 543), 0);

  t.key(VK_RETURN);
  // Frame by frame: the window keeps row 19 in view while the picture grows behind it.
  const Surface flight2 = picture("graphic\\event\\flight2.qzj");
  int opening = 0, before = 0;
  while (rowInWindow(g, rows) == 19) {
    ASSERT_TRUE(g.s.msgbx.visible);
    const Surface shot = t.host.capture();
    EXPECT_EQ(shownRow(shot, g, rows), 19);
    const int shown = lit(t.host.window.layer, 0, 0, 730, 543);
    EXPECT_GE(shown, before) << "the picture only grows";
    before = shown;
    if (shown > 0 && shown < 731 * 544 / 2) ++opening;
    t.host.ticks(1);
    ASSERT_LT(opening, 500);
  }
  EXPECT_GT(opening, 3) << "the picture was seen opening under row 19";
  ASSERT_TRUE(settle(t));
  const Surface shot = t.host.capture();
  EXPECT_EQ(shownRow(shot, g, rows), 20);
  EXPECT_EQ(likenessAboveMessages(shot, flight2), 1.0);
}

TEST(Opening, KeysOnEveryTickStillShowEveryRowInTurn) {
  constexpr int kRows = 33;
  const auto rows = messageRows(0, kRows);
  Played p;
  toMenu(p);
  TestGame& t = p.t;
  GameState& g = t.g();
  chooseItem(p, 0);
  ASSERT_TRUE(t.tickUntil([&] { return g.eventNo == 3 && g.gameMode == 4; }));
  // A key goes down and up on every tick: each key wait takes one, the effects let them pass.
  std::vector<int> seen;
  for (int i = 0; i < 20000 && g.eventNo == 3; ++i) {
    t.key(VK_RETURN);
    const int shown = g.s.msgbx.visible ? rowInWindow(g, rows) : -1;
    if (shown >= 0 && (seen.empty() || seen.back() != shown)) seen.push_back(shown);
  }
  std::vector<int> all(kRows);
  for (int i = 0; i < kRows; ++i) all[i] = i;
  EXPECT_EQ(seen, all);
  EXPECT_EQ(g.eventNo, 4);
}
