// The deal of the six boxes and the computer's pick: contents, clamping, even chances.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "duel/duel.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// Counts each content over both rows of the board, so the deal test can compare how many of each a
// shuffle put down.
std::map<BoxContent, int> tally(const GameState& g) {
  std::map<BoxContent, int> n;
  for (const auto& row : g.duel.boxContent)
    for (BoxContent c : row) ++n[c];
  return n;
}

// Pearson's statistic of counts against equal chances over the cells that may be drawn.
template <std::size_t N>
double chiSquare(const std::array<int, N>& counts, const std::array<bool, N>& allowed) {
  int total = 0, cells = 0;
  for (std::size_t i = 0; i < N; ++i)
    if (allowed[i]) total += counts[i], ++cells;
  // Equal chances split the total evenly over the allowed cells: 60000 draws over 6 cells expect
  // 10000 each, and cells marked not allowed add nothing.
  const double expected = double(total) / cells;
  double x2 = 0;
  for (std::size_t i = 0; i < N; ++i)
    if (allowed[i]) x2 += (counts[i] - expected) * (counts[i] - expected) / expected;
  return x2;
}

// Upper 0.1 % points of the chi-square distribution, by degrees of freedom.
double chiSquareBound(int degrees) {
  // Indexed by degrees of freedom, which is the number of allowed cells minus one; entries cover 1
  // to 5.
  static constexpr double kBound[] = {0, 10.83, 13.82, 16.27, 18.47, 20.52};
  return kBound[degrees];
}

}  // namespace

TEST(Deal, HoldsOneSkeletonAndASpentMarkPerCountedOpening) {
  struct Case {
    int safeCount, ones, spent, safeCountAfter;
  } cases[] = {{0, 5, 0, 0}, {1, 4, 1, 1}, {2, 3, 2, 2}, {3, 2, 3, 3}, {4, 1, 4, 4}, {5, 0, 5, 5}, {6, 0, 5, 5}};
  TestGame t(TestGameOptions{.start = false});
  GameState& g = t.g();
  for (const Case& c : cases)
    for (int run = 0; run < 50; ++run) {
      g.duel.safeCount = c.safeCount;
      宝箱シャッフル(g);
      std::map<BoxContent, int> n = tally(g);
      ASSERT_EQ(n[kBoxSkeleton], 1) << "safeCount " << c.safeCount;
      ASSERT_EQ(n[kBoxSafe], c.ones) << "safeCount " << c.safeCount;
      ASSERT_EQ(n[kBoxEmpty], c.spent) << "safeCount " << c.safeCount;
      ASSERT_EQ(n[kBoxOpened], 0) << "a deal never holds an opened box";
      ASSERT_EQ(g.duel.safeCount, c.safeCountAfter);
      // pickRow and pickColumn count from 1, hence the minus one.
      ASSERT_EQ(g.duel.boxContent[g.duel.pickRow - 1][g.duel.pickColumn - 1], c.safeCount ? kBoxEmpty : kBoxSkeleton)
          << "the last draw names the last box dealt";
    }
}

TEST(Deal, PutsTheSkeletonAndTheSpentMarksOnEveryBoxAlike) {
  TestGame t(TestGameOptions{.start = false});
  GameState& g = t.g();
  // A fixed seed keeps the statistic the same on every run, so the 0.1 % bound fails only on a
  // real bias.
  t.host.random.seed(2024);
  std::array<int, 6> skeleton{}, spent{};
  for (int deal = 0; deal < 60000; ++deal) {
    g.duel.safeCount = 1;
    宝箱シャッフル(g);
    for (int cell = 0; cell < 6; ++cell) {
      // Cells run along the top row then the bottom: cell 4 is row 1, column 1.
      const BoxContent c = g.duel.boxContent[cell / 3][cell % 3];
      if (c == kBoxSkeleton) ++skeleton[cell];
      if (c == kBoxEmpty) ++spent[cell];
    }
  }
  const std::array<bool, 6> all{true, true, true, true, true, true};
  EXPECT_LT(chiSquare(skeleton, all), chiSquareBound(5));
  EXPECT_LT(chiSquare(spent, all), chiSquareBound(5));
}

TEST(ComputerPick, IsEvenAmongTheClosedBoxesAndNeverAnOpenedOne) {
  struct Case {
    const char* board;  // top row then bottom row: a box's content by number, 'x' an opened box
    int degrees;
  } cases[] = {{"112111", 5}, {"x12x1x", 2}, {"xx2x1x", 1}};
  TestGame t;
  GameState& g = t.g();
  t.host.random.seed(99);
  for (const Case& c : cases) {
    std::array<bool, 6> closed{};
    for (int cell = 0; cell < 6; ++cell) {
      // A digit becomes the BoxContent of that number; 'x' marks an opened box and takes no part
      // in the expected picks.
      g.duel.boxContent[cell / 3][cell % 3] = c.board[cell] == 'x' ? kBoxOpened : BoxContent{c.board[cell] - '0'};
      closed[cell] = c.board[cell] != 'x';
    }
    std::array<int, 6> picks{};
    for (int turn = 0; turn < 30000; ++turn) {
      コンピューター思考(g);
      const int cell = g.duel.boxCursorY * 3 + g.duel.boxCursorX;
      ASSERT_TRUE(closed[cell]) << c.board;
      ++picks[cell];
    }
    // Degrees are closed boxes minus one: "x12x1x" leaves 3 closed, so 2.
    EXPECT_LT(chiSquare(picks, closed), chiSquareBound(c.degrees)) << c.board;
    // It waits 1.2 s, which a key cuts short, then opens the box.
    EXPECT_EQ(g.gameMode, kModeDuelWait);
    EXPECT_EQ(g.duel.waitNextState, kWaitComputerOpens);
    EXPECT_EQ(g.duel.waitKeySkip, kKeySkips);
  }
}
