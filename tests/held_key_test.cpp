// The held-key rule: a key held from the screen before, and its auto-repeat, never decide at
// a menu, a choice, a selection, a box or the staff roll's end; a fresh press does. Dialogue
// and waits still move on under a held key.
#include <gtest/gtest.h>

#include <functional>

#include "frame/frame.h"
#include "scenario/scenario.h"
#include "scenario_view.h"

using namespace scenario_testing;
using platform::VK_RETURN;
using platform::VK_RIGHT;

namespace {

bool selecting(const GameState& g, SelectScreen screen) {
  return g.gameMode == kModeSelecting && g.selectScreen == screen;
}

// Moves the main menu's highlight to `item` with the cursor key.
void highlightMenuItem(Played& p, MenuItem item) {
  while (p.g().menus.menuChoice < item) p.t.key(VK_RIGHT);
}

// The title's key wait, one key before the menu.
void toTitleWait(Played& p) {
  TestGame& t = p.t;
  ASSERT_TRUE(t.tickUntil([&] { return t.g().script.eventNo == kEventNotice && t.g().script.scriptStep == 4; }));
  t.key(VK_RETURN);
  ASSERT_TRUE(t.tickUntil([&] { return t.g().script.eventNo == kEventTitle && t.g().script.scriptStep == 4; }));
}

// The main menu with `item` highlighted.
std::function<void(Played&)> menuOn(MenuItem item) {
  return [item](Played& p) {
    toMenu(p);
    highlightMenuItem(p, item);
  };
}

// A two-person duel's character selection, the first person's face taken.
void secondChooser(Played& p) {
  menuOn(kMenuVsPlayer)(p);
  p.t.key(VK_RETURN);
  ASSERT_TRUE(p.t.tickUntil([&] { return selecting(p.g(), kScreenCharacters); }));
  p.t.key(VK_RETURN);
  ASSERT_EQ(p.g().menus.chooser, kPlayer2);
}

// The rule selection of a two-person duel.
void ruleSelection(Played& p) {
  secondChooser(p);
  p.t.key(VK_RETURN);
  ASSERT_TRUE(p.t.tickUntil([&] { return selecting(p.g(), kScreenRules); }));
}

struct Point {
  const char* name;
  struct {
    bool settings = true;
    int challengeSeen = 0;
    int gameCleared = 0;
  } start;
  // Brings the game to the screen before the point; the press that leads on is then held.
  std::function<void(Played&)> before;
  std::function<bool(const GameState&)> ready;
  std::function<bool(const GameState&)> decided;
  int limit = 3000;  // ticks from the held press to the point
};

const Point kPoints[] = {
    {"main menu after the title",
     {},
     toTitleWait,
     [](const GameState& g) { return selecting(g, kScreenMenu); },
     [](const GameState& g) { return g.gameMode == kModeTransition && g.script.transitionNo == kTransitionFromMenu; }},
    {"setup's font page after its speed page",
     {.settings = false},
     [](Played&) {},
     [](const GameState& g) { return selecting(g, kScreenSetupFont); },
     [](const GameState& g) { return g.gameMode != kModeSelecting; }},
    {"character selection after the menu",
     {},
     menuOn(kMenuVsPlayer),
     [](const GameState& g) { return selecting(g, kScreenCharacters); },
     [](const GameState& g) { return g.menus.chooser == kPlayer2; }},
    {"rule selection after the second face",
     {},
     secondChooser,
     [](const GameState& g) { return selecting(g, kScreenRules); },
     [](const GameState& g) { return g.gameMode != kModeSelecting; }},
    {"the first box after the rule and the duel's waits",
     {},
     ruleSelection,
     [](const GameState& g) { return selecting(g, kScreenBoxes); },
     [](const GameState& g) { return g.gameMode != kModeSelecting; }},
    {"the challenge's choice after the opening's dialogue",
     {},
     menuOn(kMenuStory),
     [](const GameState& g) { return selecting(g, kScreenChoices); },
     [](const GameState& g) { return g.gameMode != kModeSelecting; },
     20000},
    {"the story-start list after the menu",
     {.challengeSeen = 1},
     menuOn(kMenuStory),
     [](const GameState& g) { return selecting(g, kScreenChoices); },
     [](const GameState& g) { return g.gameMode != kModeSelecting; }},
    {"the staff roll's end",
     {.gameCleared = 1},
     menuOn(kMenuStaffRoll),
     [](const GameState& g) {
       return g.gameMode == kModeStaffRoll && クレジットデータ()[g.script.staffLineIndex] == "*";
     },
     [](const GameState& g) {
       return g.gameMode == kModeTransition && g.script.transitionNo == kTransitionFromStaffRoll;
     },
     40000},
};

TEST(HeldKey, NeverDecidesAtAPointItReachesButAFreshPressDoes) {
  for (const Point& c : kPoints) {
    SCOPED_TRACE(c.name);
    Played p(TestGameOptions{
        .withSettings = c.start.settings, .challengeSeen = c.start.challengeSeen, .gameCleared = c.start.gameCleared});
    TestGame& t = p.t;
    c.before(p);
    if (HasFatalFailure()) return;
    // One press, then only its auto-repeat: the waits on the way take it, the point does not.
    t.host.press(VK_RETURN);
    int left = c.limit;
    while (!c.ready(p.g()) && left-- > 0) {
      t.host.ticks(1);
      t.host.repeat(VK_RETURN);
    }
    ASSERT_TRUE(c.ready(p.g()));
    for (int i = 0; i < 40; ++i) {
      t.host.ticks(1);
      t.host.repeat(VK_RETURN);
    }
    EXPECT_TRUE(c.ready(p.g()));
    EXPECT_FALSE(c.decided(p.g()));
    // Released and pressed again, it decides.
    t.host.release(VK_RETURN);
    t.key(VK_RETURN);
    EXPECT_TRUE(t.tickUntil([&] { return c.decided(p.g()); }, 3));
  }
}

// A key that is still pending when a point appears (pressed during the screen change and not
// released) is a press from before the point, too.
TEST(HeldKey, APressMadeWhileTheMenuOpensDoesNotChooseAnItem) {
  Played p;
  TestGame& t = p.t;
  toTitleWait(p);
  t.key(VK_RETURN);
  ASSERT_TRUE(
      t.tickUntil([&] { return t.g().gameMode == kModeTransition && t.g().script.transitionNo == kTransitionToMenu; }));
  t.host.press(VK_RETURN);
  ASSERT_TRUE(t.tickUntil([&] { return selecting(t.g(), kScreenMenu); }));
  t.host.ticks(5);
  EXPECT_TRUE(selecting(t.g(), kScreenMenu));
  t.host.release(VK_RETURN);
}

// Cursor keys keep their auto-repeat at a selection screen.
TEST(HeldKey, ARepeatingCursorKeyMovesTheHighlight) {
  Played p;
  toMenu(p);
  TestGame& t = p.t;
  t.host.press(VK_RIGHT);
  t.host.ticks(1);
  for (int i = 0; i < 2; ++i) {
    t.host.repeat(VK_RIGHT);
    t.host.ticks(1);
  }
  EXPECT_EQ(t.g().menus.menuChoice, kMenuStaffRoll);
}

// Two people at one keyboard: the second chooser's Return needs its own press, even when the
// first person's Return is still held.
TEST(HeldKey, TheFirstChoosersHeldReturnDoesNotChooseForTheSecond) {
  Played p;
  menuOn(kMenuVsPlayer)(p);
  TestGame& t = p.t;
  t.key(VK_RETURN);
  ASSERT_TRUE(t.tickUntil([&] { return selecting(t.g(), kScreenCharacters); }));
  t.host.press(VK_RETURN);
  for (int i = 0; i < 20; ++i) {
    t.host.ticks(1);
    t.host.repeat(VK_RETURN);
  }
  EXPECT_EQ(t.g().menus.chooser, kPlayer2);
  EXPECT_TRUE(selecting(t.g(), kScreenCharacters));
}

}  // namespace
