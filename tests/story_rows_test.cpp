// The challenge, the duel taken, the forfeit and both endings: each key shows the next row,
// every row of the event once and in order, and each event hands over where it should.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "frame/frame.h"
#include "scenario_view.h"

using namespace scenario_testing;
using platform::VK_RETURN;

namespace {

std::vector<int> range(int first, int last) {
  std::vector<int> v(last - first + 1);
  std::iota(v.begin(), v.end(), first);
  return v;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Starts story event `event` on a game at rest and presses a key each time the game waits,
// noting which row of `rows` the window shows then (-1 for none), until the event is over.
std::vector<int> playEvent(Played& p, int event, const std::vector<std::vector<Pixel>>& rows) {
  TestGame& t = p.t;
  GameState& g = t.g();
  総合(g, 0);
  evttr(g, event);
  std::vector<int> seen;
  for (int guard = 0; guard < 200; ++guard) {
    if (!settle(t, 4, 4000, [&] { return g.gameMode != 4 || g.eventNo != event; })) {
      ADD_FAILURE() << "event " << event << " never waits after " << seen.size() << " rows";
      break;
    }
    if (g.gameMode != 4 || g.eventNo != event) break;
    seen.push_back(shownRow(t.host.capture(), g, rows));
    t.key(VK_RETURN);
  }
  return seen;
}

std::vector<std::vector<Pixel>> sceneRows(int scene, int count) {
  auto rows = messageRows(scene, count);
  EXPECT_EQ(std::set(rows.begin(), rows.end()).size(), rows.size()) << "scene " << scene << " has look-alike rows";
  return rows;
}

}  // namespace

TEST(StoryRows, TheChallengeEndsInTheChoiceAndIsRecordedOnce) {
  const auto rows = sceneRows(1, 74);
  Played p;
  GameState& g = p.g();
  EXPECT_EQ(playEvent(p, 4, rows), range(0, 51));
  EXPECT_EQ(g.gameMode, 3);
  EXPECT_EQ(g.selectScreen, 10);
  EXPECT_EQ(g.choiceLength, 5);
  EXPECT_EQ(g.choiceCount, 2);
  EXPECT_EQ(g.choiceFollowUp, 1);
  EXPECT_EQ(g.challengeSeen, 1);
  EXPECT_EQ(p.t.folder.read("Speed"), testing_support::speedFile(2, 1, 0));

  // Seen again from the story-start list, the challenge does not write the file again.
  std::filesystem::remove(p.t.folder.path() / "Speed");
  EXPECT_EQ(playEvent(p, 4, rows), range(0, 51));
  EXPECT_FALSE(p.t.folder.exists("Speed"));
}

TEST(StoryRows, TakingTheDuelExplainsTheRulesAndSetsUpTheStoryDuel) {
  const auto rows = sceneRows(1, 74);
  Played p;
  GameState& g = p.g();
  g.menuChoice = 2;
  g.playerChar = {1, 0};
  g.vsComputer = 0;
  EXPECT_EQ(playEvent(p, 5, rows), range(52, 73));
  EXPECT_EQ(g.gameMode, 3);
  EXPECT_EQ(g.selectScreen, 2);
  EXPECT_EQ(g.menuChoice, 0);
  EXPECT_EQ(g.playerChar, (std::array<int, 2>{0, 2}));
  EXPECT_EQ(g.vsComputer, 1);
}

TEST(StoryRows, ForfeitAndDefeatEndInGameOverAndTheMenu) {
  struct Case {
    int event;
    std::vector<int> rows;
  } cases[] = {{6, range(0, 31) + std::vector<int>{46}}, {7, range(32, 46)}};
  const auto rows = sceneRows(2, 47);
  for (const Case& c : cases) {
    Played p;
    GameState& g = p.g();
    EXPECT_EQ(playEvent(p, c.event, rows), c.rows) << c.event;
    EXPECT_EQ(g.gameMode, 6) << c.event;
    EXPECT_EQ(g.transitionNo, 2) << c.event;
    EXPECT_EQ(p.t.folder.read("Speed"), testing_support::speedFile(2, 0, 0)) << c.event;
  }
}

TEST(StoryRows, GameOverGoesOnByItselfWhenItsMusicEnds) {
  const auto rows = sceneRows(2, 47);
  for (int event : {6, 7}) {
    Played p;
    TestGame& t = p.t;
    GameState& g = t.g();
    総合(g, 0);
    evttr(g, event);
    // Keys until "Game over" stands in the window.
    for (int guard = 0; guard < 100; ++guard) {
      ASSERT_TRUE(settle(t));
      if (shownRow(t.host.capture(), g, rows) == 46) break;
      t.key(VK_RETURN);
    }
    ASSERT_EQ(shownRow(t.host.capture(), g, rows), 46) << event;
    ASSERT_TRUE(g.musicPlaying) << event;
    EXPECT_EQ(g.musicRepeat, 0) << event << ": the game-over music plays once";
    t.host.ticks(200);
    EXPECT_EQ(g.eventNo, event);
    p.media->endPiece();
    ASSERT_TRUE(t.tickUntil([&] { return g.gameMode != 4; }, 1000)) << event;
    EXPECT_EQ(g.transitionNo, 2) << event;
  }
}

TEST(StoryRows, VictoryUnderEachRule) {
  struct Case {
    int ruleSet;
    std::vector<int> rows;
    int transition;  // where the ending hands over
    int gameCleared;
  } cases[] = {
      {0, range(0, 2) + range(13, 21) + std::vector<int>{49}, 2, 0},
      {1, range(0, 12) + range(22, 49), 4, 1},
  };
  const auto rows = sceneRows(3, 50);
  for (const Case& c : cases) {
    Played p;
    GameState& g = p.g();
    g.ruleSet = c.ruleSet;
    EXPECT_EQ(playEvent(p, 8, rows), c.rows) << c.ruleSet;
    EXPECT_EQ(g.gameMode, 6) << c.ruleSet;
    EXPECT_EQ(g.transitionNo, c.transition) << c.ruleSet;
    EXPECT_EQ(g.gameCleared, c.gameCleared) << c.ruleSet;
    EXPECT_EQ(p.t.folder.read("Speed"), testing_support::speedFile(2, 0, c.gameCleared)) << c.ruleSet;
  }
}
