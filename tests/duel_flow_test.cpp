// Whole duels on the headless host: the timed states, the turns, both rules, the hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "duel_view.h"

using duel_testing::DuelGame;
using platform::VK_DOWN;
using platform::VK_LEFT;
using platform::VK_RETURN;
using platform::VK_RIGHT;
using platform::VK_UP;
using Sounds = std::vector<std::string>;

namespace {

constexpr int kOtherKey = 'A';  // a key no selection screen routes

// Runs ticks until the running wait has run its step; returns how many ticks that took.
int stepTicks(DuelGame& d, int limit = 1000) {
  EXPECT_EQ(d.g.gameMode, kModeDuelWait) << "no timed wait is running";
  for (int n = 1; n <= limit; ++n) {
    // A tick that runs no step takes exactly five hundredths off the wait; a step leaves the
    // wait mode or arms a new wait, which is never that.
    const double untouched = std::round(d.g.duel.waitRemaining) - 5;
    d.t.host.ticks(1);
    if (d.g.gameMode != kModeDuelWait || d.g.duel.waitRemaining != untouched) return n;
  }
  return -1;
}

// The same, with a key held down the whole time.
int stepTicksHolding(DuelGame& d, int key = kOtherKey) {
  d.t.host.press(key);
  const int n = stepTicks(d);
  d.t.host.release(key);
  return n;
}

// The board after the final reveal: the frame each content shows.
std::string revealed(const GameState& g) {
  std::string s;
  for (int row = 0; row < 2; ++row) {
    if (row) s += '/';
    for (int column = 0; column < 3; ++column) {
      const BoxContent c = g.duel.boxContent[row][column];
      s += char('0' + (c == kBoxOpened ? 1 : number(c) + 1));
    }
  }
  return s;
}

// The code of one box replaced in a board string.
std::string with(std::string board, std::pair<int, int> box, char code) {
  board[box.second * 4 + box.first] = code;
  return board;
}

// During the computer's pause: puts the skeleton under its cursor, or moves it away.
void arrangeComputersBox(GameState& g, bool skeleton) {
  BoxContent& picked = g.duel.boxContent[g.duel.boxCursorY][g.duel.boxCursorX];
  for (auto& row : g.duel.boxContent)
    for (BoxContent& c : row)
      if (&c != &picked && c != kBoxOpened && (skeleton ? c == kBoxSkeleton : c != kBoxSkeleton)) {
        if ((picked == kBoxSkeleton) != skeleton) std::swap(c, picked);
        return;
      }
}

std::string lastSound(DuelGame& d) {
  const Sounds s = d.sounds();
  return s.empty() ? "" : s.back();
}

std::string faces(Player turnPlayer, char shown) {
  return turnPlayer == kPlayer1 ? std::string{shown, '-'} : std::string{'-', shown};
}

}  // namespace

TEST(DuelWait, EndsOnItsTickAndOnlySkippableWaitsGiveWayToAKey) {
  struct Case {
    double seconds;
    int ticks;
  } cases[] = {{0.1, 2}, {0.38, 8}, {0.5, 10}, {0.55, 11}, {1, 20}, {1.1, 22}, {1.2, 24}, {2, 40}, {3.5, 70}};
  DuelGame d;
  GameState& g = d.g;
  for (const Case& c : cases) {
    // The lights-off state only arms the next wait: the step it runs shows in the new count.
    タイマー待機初期(g, c.seconds, kWaitLightsOff, kKeyIgnored);
    EXPECT_EQ(stepTicks(d), c.ticks) << c.seconds << " s";
    EXPECT_EQ(g.gameMode, kModeDuelWait);
    EXPECT_EQ(g.duel.waitNextState, kWaitLightsOn);

    タイマー待機初期(g, c.seconds, kWaitLightsOff, kKeyIgnored);
    EXPECT_EQ(stepTicksHolding(d), c.ticks) << c.seconds << " s cannot be cut short";
    タイマー待機初期(g, c.seconds, kWaitLightsOff, kKeySkips);
    EXPECT_EQ(stepTicksHolding(d), 1) << c.seconds << " s ends at the first tick with a key down";
    EXPECT_EQ(g.keyState, kKeyNone) << "released";
  }
}

TEST(DuelWait, AStateWithNoStepIsAnErrorWhenTheWaitEnds) {
  for (const WaitState state : {kWaitNone, WaitState{8}, WaitState{13}, WaitState{-1}}) {
    DuelGame d;
    タイマー待機初期(d.g, 0.1, state, kKeyIgnored);
    d.t.host.ticks(1);
    EXPECT_THROW(d.t.host.ticks(1), std::logic_error) << number(state);
  }
}

TEST(DuelFlow, StandardRuleBetweenTwoPeople) {
  DuelGame d(11);
  GameState& g = d.g;
  d.start(kRuleStandard, false, kMenuVsPlayer, kCharBrother, kCharSister);
  const Player first = g.duel.firstPlayer;
  const std::string opener = first == kPlayer1 ? "10" : "01";

  // The opener's line over the closed boxes and both faces; one second no key can shorten.
  auto v = d.view();
  EXPECT_EQ(v.boxes, "000/000");
  EXPECT_EQ(v.faces, "00");
  EXPECT_EQ(v.bubbles, opener);
  EXPECT_EQ(v.judgement, '-');
  EXPECT_EQ(v.result, '-');
  EXPECT_EQ(g.duel.turnPlayer, kNoPlayer) << "no one's turn yet";
  EXPECT_EQ(stepTicksHolding(d), 20);

  // The game start: its picture for another unskippable second.
  v = d.view();
  EXPECT_EQ(v.boxes, "000/000");
  EXPECT_EQ(v.faces, "00");
  EXPECT_EQ(v.bubbles, "00");
  EXPECT_EQ(v.judgement, 'G');
  EXPECT_EQ(stepTicksHolding(d), 20);

  // The first turn: a fresh deal and the first player's turn, cursor on the top-left box.
  EXPECT_EQ(g.duel.turnPlayer, first);
  EXPECT_EQ(g.gameMode, kModeSelecting);
  EXPECT_EQ(g.selectScreen, kScreenBoxes);
  v = d.view();
  EXPECT_EQ(v.boxes, "A00/000");
  EXPECT_EQ(v.faces, faces(first, '0'));
  EXPECT_EQ(v.judgement, '-');
  EXPECT_TRUE(d.sounds().empty());

  // A safe box: opened at once, judged after a second.
  const auto safe = d.safeBox();
  d.choose(safe);
  EXPECT_EQ(lastSound(d), "open.wav");
  EXPECT_EQ(d.view().boxes, with("000/000", safe, '2'));
  EXPECT_EQ(stepTicks(d), 20);
  v = d.view();
  EXPECT_EQ(v.judgement, 'S');
  EXPECT_EQ(v.boxes, with("000/000", safe, '1'));
  EXPECT_EQ(g.duel.safeCount, 1);
  EXPECT_EQ(g.duel.boxContent[safe.second][safe.first], kBoxOpened);

  // The safe picture stays half a second whatever the keys do; then the lights go out.
  EXPECT_EQ(stepTicksHolding(d), 10);
  const Player second = opponent(first);
  EXPECT_EQ(g.duel.turnPlayer, second);
  v = d.view();
  EXPECT_TRUE(v.dark);
  EXPECT_EQ(v.boxes, "---/---");
  EXPECT_EQ(v.faces, faces(first, '0')) << "the opener's face stays in the dark";
  EXPECT_EQ(v.judgement, '-');
  EXPECT_EQ(d.sounds(), Sounds{"close.wav"});

  // A tenth of a second, then a second that a key ends, then the lights and a new deal.
  EXPECT_EQ(stepTicks(d), 2);
  EXPECT_TRUE(d.view().dark);
  EXPECT_EQ(stepTicksHolding(d), 1);
  EXPECT_EQ(d.sounds(), Sounds{"brightness.wav"});
  v = d.view();
  EXPECT_FALSE(v.dark);
  EXPECT_EQ(v.boxes, "A00/000");
  EXPECT_EQ(v.faces, faces(second, '0'));
  EXPECT_EQ(g.gameMode, kModeSelecting);
  int spent = 0;
  for (const auto& row : g.duel.boxContent)
    for (BoxContent c : row) spent += c == kBoxEmpty;
  EXPECT_EQ(spent, 1) << "the counted opening marks one box of the new deal";

  // The second player opens the skeleton; a key cuts the opening short.
  const auto skeleton = d.skeleton();
  d.choose(skeleton);
  EXPECT_EQ(d.view().boxes, with("000/000", skeleton, '3'));
  ASSERT_TRUE(g.musicPlaying);
  d.sounds();
  EXPECT_EQ(stepTicksHolding(d), 1);
  v = d.view();
  EXPECT_EQ(v.judgement, 'O');
  EXPECT_EQ(v.faces, faces(second, '2'));
  EXPECT_EQ(v.boxes, with("000/000", skeleton, '3'));
  EXPECT_EQ(d.sounds(), Sounds{"shock.wav"});
  EXPECT_FALSE(g.musicPlaying);
  EXPECT_FALSE(d.media->piecePlaying());

  // Three and a half seconds of the out picture, then the result and every box's content.
  EXPECT_EQ(stepTicks(d), 70);
  EXPECT_EQ(g.duel.winner, first);
  EXPECT_EQ(g.duel.resultRow, first == kPlayer1 ? kResultPlayer1Won : kResultPlayer2Won);
  v = d.view();
  EXPECT_EQ(v.judgement, '-');
  EXPECT_EQ(v.result, char('0' + number(g.duel.resultRow)));
  EXPECT_EQ(v.boxes, revealed(g));
  EXPECT_EQ(v.faces, faces(second, '2'));
  EXPECT_EQ(v.bubbles, "00");

  // A second later both speak, the winner with the winning face.
  EXPECT_EQ(stepTicks(d), 20);
  v = d.view();
  EXPECT_EQ(v.bubbles, "11");
  EXPECT_EQ(v.faces, first == kPlayer1 ? "12" : "21");
  EXPECT_EQ(v.result, char('0' + number(g.duel.resultRow)));
  EXPECT_EQ(v.boxes, revealed(g));

  // Two seconds later the closing transition takes over.
  EXPECT_EQ(stepTicks(d), 40);
  EXPECT_EQ(g.gameMode, kModeTransition);
  EXPECT_EQ(g.script.transitionNo, kTransitionDuelOver);
  EXPECT_EQ(g.script.scriptStep, 1);
}

TEST(DuelFlow, BoxCursorMovesOneBoxAndIsSilentAtTheEdges) {
  struct Step {
    int key;
    const char* boxes;
    const char* sound;  // "" for none
  } steps[] = {
      {VK_LEFT, "A00/000", ""},
      {VK_UP, "A00/000", ""},
      {VK_RIGHT, "0A0/000", "select.wav"},
      {VK_RIGHT, "00A/000", "select.wav"},
      {VK_RIGHT, "00A/000", ""},
      {VK_DOWN, "000/00A", "select.wav"},
      {VK_DOWN, "000/00A", ""},
      {kOtherKey, "000/00A", ""},
      {platform::VK_SHIFT, "000/00A", ""},
      {VK_LEFT, "000/0A0", "select.wav"},
      {VK_UP, "0A0/000", "select.wav"},
  };
  DuelGame d;
  d.start(kRuleStandard, false, kMenuVsPlayer, kCharBrother, kCharBrother);
  stepTicks(d);
  stepTicks(d);
  for (const Step& s : steps) {
    d.t.key(s.key);
    EXPECT_EQ(d.view().boxes, s.boxes) << "after key " << s.key;
    EXPECT_EQ(d.sounds(), s.sound[0] ? Sounds{s.sound} : Sounds{}) << "after key " << s.key;
    EXPECT_EQ(d.g.gameMode, kModeSelecting);
  }
}

TEST(DuelFlow, DoubleRuleBoxesStayOpenAndTheLastSafeBoxWins) {
  DuelGame d(5);
  GameState& g = d.g;
  d.start(kRuleDouble, false, kMenuVsComputer, kCharSister, kCharSister);
  stepTicks(d);
  stepTicks(d);
  const Player first = g.duel.turnPlayer;
  std::string board = "000/000";
  std::pair<int, int> last{-1, -1};
  for (int opening = 1; opening <= 5; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening));
    ASSERT_EQ(g.gameMode, kModeSelecting);
    const Player player = g.duel.turnPlayer;
    EXPECT_EQ(player, opening % 2 ? first : opponent(first)) << "the turn passes at once";
    auto v = d.view();
    EXPECT_EQ(v.boxes, with(board, {0, 0}, char(board[0] - '0' + 'A')));
    EXPECT_EQ(v.faces, faces(player, '0'));
    EXPECT_FALSE(v.dark);

    // Return on an opened box: the buzzer, and the same player chooses again.
    if (last.first >= 0) {
      d.choose(last);
      EXPECT_EQ(lastSound(d), "Buzzer.wav");
      EXPECT_EQ(g.gameMode, kModeSelecting);
      EXPECT_EQ(g.duel.turnPlayer, player);
    }

    std::pair<int, int> safe = d.find([](BoxContent c) { return c == kBoxSafe; });
    d.choose(safe);
    EXPECT_EQ(lastSound(d), "open.wav");
    EXPECT_EQ(stepTicks(d), 20);
    EXPECT_EQ(d.view().judgement, 'S');
    board = with(board, safe, '1');
    last = safe;
    if (opening < 5) {
      EXPECT_EQ(g.duel.safeCount, opening);
      EXPECT_EQ(stepTicksHolding(d), 10);
      EXPECT_EQ(d.sounds(), Sounds{}) << "no lights off under the double rule";
      EXPECT_EQ(d.view().judgement, '-');
      const std::string music = d.t.folder.read("midi/temporal.mid");
      EXPECT_EQ(music, d.t.folder.read(opening == 4 ? "midi/showdown.qzm" : "midi/duel.qzm"))
          << "the showdown starts with two boxes left";
      EXPECT_TRUE(g.musicPlaying);
    }
  }

  // Two boxes were left and the safe one was opened: its opener wins, and it keeps its content.
  EXPECT_TRUE(g.duel.winBySafe);
  const Player winner = g.duel.turnPlayer;
  EXPECT_EQ(g.duel.boxContent[last.second][last.first], kBoxSafe);
  EXPECT_EQ(stepTicks(d), 10);
  EXPECT_EQ(g.duel.winner, winner);
  EXPECT_EQ(g.duel.resultRow, winner == kPlayer1 ? kResultPlayer1Won : kResultPlayer2Won);
  EXPECT_FALSE(g.musicPlaying);
  auto v = d.view();
  EXPECT_EQ(v.boxes, revealed(g));
  EXPECT_EQ(v.boxes[last.second * 4 + last.first], '2');
  EXPECT_EQ(v.faces, faces(winner, '1'));
  EXPECT_EQ(v.result, char('0' + number(g.duel.resultRow)));
  EXPECT_EQ(v.judgement, '-');
  EXPECT_EQ(stepTicks(d), 20);
  EXPECT_EQ(d.view().faces, winner == kPlayer1 ? "12" : "21");
}

TEST(DuelFlow, TheComputerPointsPausesAndOpens) {
  struct Case {
    Rule ruleSet;
    Player first;
    bool computerLoses, keyInPause;
    Player winner;
    ResultRow resultRow;
    EventNo event;
  } cases[] = {{kRuleStandard, kPlayer2, true, false, kPlayer1, kResultPlayer1Won, kEventVictory},
               {kRuleDouble, kPlayer2, false, true, kPlayer2, kResultComputerWon, kEventDefeat},
               {kRuleStandard, kPlayer2, false, false, kPlayer2, kResultComputerWon, kEventDefeat},
               {kRuleDouble, kPlayer1, true, true, kPlayer1, kResultPlayer1Won, kEventVictory}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rule " + std::to_string(number(c.ruleSet)) + ", player " + std::to_string(number(c.first)) +
                 " first" + (c.computerLoses ? ", the computer loses" : ", the brother loses"));
    DuelGame d(3 + number(c.ruleSet));
    GameState& g = d.g;
    d.start(c.ruleSet, true, kMenuStory, kCharBrother, kCharMaster);
    g.duel.firstPlayer = c.first;
    stepTicks(d);
    stepTicks(d);
    int computerTurns = 0;
    for (int turn = 0; turn < 40 && g.gameMode != kModeTransition; ++turn) {
      if (g.gameMode == kModeSelecting) {
        ASSERT_EQ(g.duel.turnPlayer, kPlayer1);
        d.choose(c.computerLoses ? d.safeBox() : d.skeleton());
      } else if (g.duel.waitNextState == kWaitComputerOpens) {
        // The computer's choice, shown with the cursor straight on its box.
        ASSERT_EQ(g.duel.turnPlayer, kPlayer2);
        const std::pair<int, int> pick{g.duel.boxCursorX, g.duel.boxCursorY};
        auto v = d.view();
        EXPECT_EQ(v.faces, "-0");
        EXPECT_EQ(v.boxes[pick.second * 4 + pick.first], 'A') << v.boxes;
        EXPECT_EQ(std::count_if(v.boxes.begin(), v.boxes.end(), [](char b) { return b >= 'A' && b <= 'D'; }), 1);
        arrangeComputersBox(g, c.computerLoses);
        d.sounds();
        if (c.keyInPause)
          EXPECT_EQ(stepTicksHolding(d), 1) << "a key ends the pause at once";
        else
          EXPECT_EQ(stepTicks(d), 24);
        EXPECT_EQ(d.view().boxes[pick.second * 4 + pick.first], c.computerLoses ? '3' : '2');
        EXPECT_EQ(d.sounds(), Sounds{"open.wav"}) << "never the buzzer";
        ++computerTurns;
      } else {
        stepTicks(d);
      }
    }
    ASSERT_EQ(g.gameMode, kModeTransition);
    EXPECT_GE(computerTurns, 1);
    EXPECT_EQ(g.script.transitionNo, kTransitionDuelOver);
    EXPECT_EQ(g.duel.winner, c.winner);
    EXPECT_EQ(g.duel.resultRow, c.resultRow);

    // What the closing transition does at its end: the story goes on with the ending.
    ゲーム終了(g);
    EXPECT_EQ(g.gameMode, kModeEvent);
    EXPECT_EQ(g.script.eventNo, c.event);
    EXPECT_EQ(g.script.scriptStep, 1);
  }
}

TEST(DuelFlow, GameEndHandsOverToTheEndingOrTheMenu) {
  struct Case {
    MenuItem menuChoice;
    ResultRow resultRow;
    GameMode gameMode;
    EventNo event;
    TransitionNo transition;
  } cases[] = {{kMenuStory, kResultPlayer1Won, kModeEvent, kEventVictory, kTransitionNone},
               {kMenuStory, kResultComputerWon, kModeEvent, kEventDefeat, kTransitionNone},
               {kMenuVsPlayer, kResultPlayer1Won, kModeTransition, kEventNone, kTransitionToMenu},
               {kMenuVsPlayer, kResultPlayer2Won, kModeTransition, kEventNone, kTransitionToMenu},
               {kMenuVsComputer, kResultPlayer1Won, kModeTransition, kEventNone, kTransitionToMenu},
               {kMenuVsComputer, kResultComputerWon, kModeTransition, kEventNone, kTransitionToMenu}};
  DuelGame d;
  GameState& g = d.g;
  for (const Case& c : cases) {
    g.menus.menuChoice = c.menuChoice;
    g.duel.resultRow = c.resultRow;
    g.script.eventNo = kEventNone;
    g.script.transitionNo = kTransitionNone;
    g.script.scriptStep = 0;
    ゲーム終了(g);
    EXPECT_EQ(g.gameMode, c.gameMode) << c.menuChoice << " " << c.resultRow;
    EXPECT_EQ(g.script.eventNo, c.event) << c.menuChoice << " " << c.resultRow;
    EXPECT_EQ(g.script.transitionNo, c.transition) << c.menuChoice << " " << c.resultRow;
    EXPECT_EQ(g.script.scriptStep, 1);
  }
}

// The deal and the computer's pick together, as a player meets them: over many seeded duels
// against the computer, its first box holds the skeleton about once in as many boxes as are
// still closed, whether it opens first or second and under either rule. A change to the
// generator or to the order of its draws that biased the duel would show here.
TEST(DuelFlow, TheComputersFirstBoxIsTheSkeletonAsOftenAsChanceSays) {
  constexpr int kDuels = 1000;
  DuelGame d;
  GameState& g = d.g;
  for (const Rule rule : {kRuleStandard, kRuleDouble}) {
    // Per opener (the computer second, then first): duels, skeletons found, and the chance
    // summed over the duels (one in the closed boxes at its pick).
    struct Tally {
      int duels = 0, skeletons = 0;
      double expected = 0, variance = 0;
    } tally[2];
    for (int duel = 0; duel < kDuels; ++duel) {
      d.t.host.random.seed(unsigned(1000 * number(rule) + duel + 1));
      d.start(rule, true, kMenuStory, kCharBrother, kCharMaster);
      const int opener = seat(g.duel.firstPlayer);
      for (int guard = 0; guard < 2000; ++guard) {
        if (g.gameMode == kModeDuelWait && g.duel.waitNextState == kWaitComputerOpens)
          break;  // the computer shows its pick
        if (g.gameMode == kModeSelecting && g.duel.turnPlayer == kPlayer1)
          d.choose(d.safeBox());
        else
          d.t.host.ticks(1);
      }
      ASSERT_TRUE(g.gameMode == kModeDuelWait && g.duel.waitNextState == kWaitComputerOpens) << "seed " << duel;
      int closed = 0;
      for (const auto& row : g.duel.boxContent)
        for (BoxContent c : row) closed += c != kBoxOpened;
      const double p = 1.0 / closed;
      Tally& t = tally[opener];
      ++t.duels;
      t.skeletons += g.duel.boxContent[g.duel.boxCursorY][g.duel.boxCursorX] == kBoxSkeleton;
      t.expected += p;
      t.variance += p * (1 - p);
    }
    for (int opener = 0; opener < 2; ++opener) {
      const Tally& t = tally[opener];
      SCOPED_TRACE(std::string(rule == kRuleDouble ? "double rule" : "standard rule") +
                   (opener ? ", computer first" : ", computer second"));
      ASSERT_GT(t.duels, kDuels / 3);
      // Chi-square of one degree of freedom; 10.83 is its 0.1 % bound.
      const double chi = (t.skeletons - t.expected) * (t.skeletons - t.expected) / t.variance;
      EXPECT_LT(chi, 10.83) << t.skeletons << " skeletons in " << t.duels << " duels, " << t.expected << " expected";
    }
  }
}
