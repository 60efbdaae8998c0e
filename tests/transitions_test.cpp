// The transitions around the duel: into the story duel, into a versus duel, and out of a duel.
#include <gtest/gtest.h>

#include <type_traits>

#include "frame/frame.h"
#include "scenario_view.h"

using namespace scenario_testing;
using platform::VK_RETURN;

namespace {

// The routing numbers hold at compile time: an event number starts no transition, and game
// state compares with names only, never with a raw number.
template <typename N>
concept StartsATransition = requires(GameState& g, N n) {
  evttr2(g, n);
};
template <typename A, typename B>
concept Comparable = requires(A a, B b) {
  a == b;
};

static_assert(StartsATransition<TransitionNo>);
static_assert(!StartsATransition<EventNo>);
static_assert(!StartsATransition<int>);
static_assert(!std::is_convertible_v<EventNo, TransitionNo>);
static_assert(!std::is_convertible_v<TransitionNo, EventNo>);
static_assert(!std::is_convertible_v<int, GameMode>);
static_assert(!std::is_convertible_v<GameMode, int>);
static_assert(Comparable<GameMode, GameMode>);
static_assert(!Comparable<GameMode, int>);
static_assert(!Comparable<EventNo, TransitionNo>);

// Runs ticks until the duel's timed states take over, counting the ticks of the transition into the duel and
// whether the window went black on the way.
struct DuelStart {
  int ticks = 0;
  bool wentBlack = false;
};
DuelStart runIntoDuel(TestGame& t) {
  DuelStart d;
  GameState& g = t.g();
  while (g.gameMode == kModeTransition && g.script.transitionNo == kTransitionIntoDuel && d.ticks < 2000) {
    t.host.ticks(1);
    ++d.ticks;
    d.wentBlack = d.wentBlack || lit(t.host.window.layer, 0, 0, 730, 543) == 0;
  }
  return d;
}

}  // namespace

TEST(Transitions, SkippingTheOpeningLeadsToTheRulesAndStraightIntoTheStoryDuel) {
  Played p(TestGameOptions{.challengeSeen = 1});
  toStartList(p);
  TestGame& t = p.t;
  GameState& g = t.g();
  g.menus.vsComputer = false;
  g.menus.playerChar = {kCharSister, kCharSister};
  t.key(VK_RETURN);
  ASSERT_EQ(g.script.transitionNo, kTransitionStoryDuel);
  ASSERT_TRUE(t.tickUntil([&] { return g.gameMode == kModeSelecting; }));
  // The rule screen over the stage, for the brother against the master played by the computer.
  EXPECT_EQ(g.selectScreen, kScreenRules);
  EXPECT_EQ(g.menus.menuChoice, kMenuStory);
  EXPECT_EQ(g.menus.playerChar, (std::array{kCharBrother, kCharMaster}));
  EXPECT_TRUE(g.menus.vsComputer);
  EXPECT_EQ(playingPiece(t), "C_Select.qzm");
  EXPECT_EQ(g.musicRepeat, kLoop);
  const Surface stage = picture("graphic\\event\\stage1.qzj");
  EXPECT_EQ(likeness(t.host.window.layer, stage, 0, 0, 730, 543), 1.0);

  // The rules are taken: the duel starts over the same stage, without any box effect.
  t.key(VK_RETURN);
  ASSERT_EQ(g.gameMode, kModeTransition);
  ASSERT_EQ(g.script.transitionNo, kTransitionIntoDuel);
  const DuelStart d = runIntoDuel(t);
  EXPECT_EQ(d.ticks, 2) << "the step that takes the panels down, then the one that starts the duel";
  EXPECT_FALSE(d.wentBlack);
  EXPECT_EQ(g.gameMode, kModeDuelWait);
  EXPECT_EQ(playingPiece(t), "duel.qzm");
  EXPECT_EQ(g.musicRepeat, kLoop);
  EXPECT_FALSE(g.s.Rule1.visible || g.s.Rule2.visible);
}

TEST(Transitions, AVersusDuelClosesTheCharacterScreenAndOpensTheStage) {
  Played p;
  toMenu(p);
  TestGame& t = p.t;
  GameState& g = t.g();
  chooseItem(p, kMenuVsPlayer);
  ASSERT_TRUE(t.tickUntil([&] { return g.gameMode == kModeSelecting && g.selectScreen == kScreenCharacters; }));
  for (int i = 0; i < 10 && g.selectScreen == kScreenCharacters; ++i) t.key(VK_RETURN);
  ASSERT_EQ(g.selectScreen, kScreenRules) << "both players have chosen";
  EXPECT_FALSE(g.menus.vsComputer);
  EXPECT_EQ(playingPiece(t), "C_Select.qzm");
  t.key(VK_RETURN);
  ASSERT_EQ(g.script.transitionNo, kTransitionIntoDuel);
  const DuelStart d = runIntoDuel(t);
  EXPECT_TRUE(d.wentBlack) << "the character screen closes to black first";
  EXPECT_GT(d.ticks, 4);
  EXPECT_EQ(g.gameMode, kModeDuelWait);
  EXPECT_EQ(playingPiece(t), "duel.qzm");
  EXPECT_EQ(g.musicRepeat, kLoop);
  const Surface stage = picture("graphic\\event\\stage1.qzj");
  EXPECT_EQ(likeness(t.host.window.layer, stage, 0, 0, 730, 543), 1.0);
}

TEST(Transitions, AfterADuelTheScreenClosesAndTheModeDecidesWhatFollows) {
  struct Case {
    MenuItem menuChoice;
    ResultRow resultRow;
    Running next;  // what runs once the duel's closing transition has handed over
  } cases[] = {{kMenuStory, kResultPlayer1Won, kEventVictory},
               {kMenuStory, kResultPlayer2Won, kEventDefeat},
               {kMenuVsPlayer, kResultPlayer1Won, kTransitionToMenu},
               {kMenuVsComputer, kResultPlayer2Won, kTransitionToMenu}};
  for (const Case& c : cases) {
    Played p;
    TestGame& t = p.t;
    GameState& g = t.g();
    総合(g, kModeIdle);
    grpl2(g, "graphic\\event\\stage1.qzj");
    g.menus.menuChoice = c.menuChoice;
    g.duel.resultRow = c.resultRow;
    evttr2(g, kTransitionDuelOver);
    ASSERT_TRUE(t.tickUntil([&] {
      return g.script.transitionNo != kTransitionDuelOver || g.gameMode != kModeTransition;
    })) << c.menuChoice;
    EXPECT_EQ(lit(t.host.window.layer, 0, 0, 730, 543), 0) << c.menuChoice;
    EXPECT_EQ(running(g), c.next) << c.menuChoice;
    if (c.next == Running{kTransitionToMenu}) {
      ASSERT_TRUE(t.tickUntil([&] { return inMenu(g); }));
      EXPECT_EQ(playingPiece(t), "Menu.qzm");
    }
  }
}
