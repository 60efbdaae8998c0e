// The mouse: which item lies under a point on each selection screen (edges included), the
// highlight that follows the pointer, the click that decides, the click that stands for
// Return, the wheel, and the duel's boxes that take no click.
#include <gtest/gtest.h>

#include <set>

#include "duel/duel.h"
#include "frame/frame.h"
#include "frame/selection.h"
#include "menus/menus.h"
#include "scenario/events.h"
#include "scenario_view.h"

using namespace scenario_testing;
using platform::VK_RETURN;

namespace {

// A selection screen put up directly: its overlays where the window has them, listening.
void listenOn(GameState& g, SelectScreen screen) {
  g.selectScreen = screen;
  g.menus.choiceCount = 3;
  g.menus.choiceLength = 16;
  総合(g, kModeSelecting);
}

// Every screen the game lists is whole: one record per number, keys and pointer alike.
TEST(SelectionScreens, EachIsListedOnceWithEverythingTheKeysAndThePointerAsk) {
  std::set<SelectScreen> seen;
  for (const SelectionScreen& s : selectionScreens()) {
    SCOPED_TRACE(number(s.screen));
    EXPECT_TRUE(seen.insert(s.screen).second) << "listed twice";
    EXPECT_EQ(selectionScreen(s.screen), &s);
    EXPECT_TRUE(s.decide && s.prepare) << "keys";
    EXPECT_TRUE(s.up || s.down || s.left || s.right) << "no cursor key";
    EXPECT_TRUE(s.cursor && s.setCursor && s.drawCursor && s.targets) << "pointer";
    EXPECT_EQ(s.wheelAway == nullptr, s.wheelTowards == nullptr) << "the wheel turns both ways or neither";
  }
  EXPECT_EQ(seen, (std::set<SelectScreen>{kScreenBoxes, kScreenRules, kScreenMenu, kScreenCharacters, kScreenChoices,
                                          kScreenSetupSpeed, kScreenSetupFont}));
  EXPECT_EQ(selectionScreen(kScreenNone), nullptr);
}

TEST(Pointer, ItemsUnderPointsOfEachScreenEdgesIncluded) {
  struct Case {
    const char* what;
    SelectScreen screen;
    int x, y, item;
  } cases[] = {
      // Main menu: panels of 132 x 196 (frame included) at x 40, 216, 384, 560 and y 176.
      {"menu: first panel's top-left frame pixel", kScreenMenu, 40, 176, 0},
      {"menu: first panel's bottom-right frame pixel", kScreenMenu, 171, 371, 0},
      {"menu: left of the first panel", kScreenMenu, 39, 200, -1},
      {"menu: just below the panels", kScreenMenu, 100, 372, -1},
      {"menu: the gap between two panels", kScreenMenu, 172, 200, -1},
      {"menu: the last panel", kScreenMenu, 691, 371, 3},
      // Rule panels: 260 x 164 at (56, 192) and (416, 192).
      {"rules: standard", kScreenRules, 56, 192, 0},
      {"rules: double, bottom-right", kScreenRules, 675, 355, 1},
      {"rules: between them", kScreenRules, 350, 250, -1},
      // Faces: 100 x 100 at x 160, 320, 480 and y 280.
      {"faces: the master's last pixel", kScreenCharacters, 579, 379, 2},
      {"faces: right of the first", kScreenCharacters, 260, 300, -1},
      {"faces: the middle", kScreenCharacters, 320, 280, 1},
      // Boxes: 52 x 52 at x 240, 336, 432, y 200 and 288; counted row by row.
      {"boxes: top-left", kScreenBoxes, 240, 200, 0},
      {"boxes: bottom-right's last pixel", kScreenBoxes, 483, 339, 5},
      {"boxes: bottom middle", kScreenBoxes, 336, 288, 4},
      {"boxes: between the rows", kScreenBoxes, 250, 260, -1},
      // Choices: rows of 32 in the message window's drawing area (10, 399), 16 cells wide.
      {"choices: the first row's first pixel", kScreenChoices, 10, 399, 0},
      {"choices: the message window's frame", kScreenChoices, 9, 399, -1},
      {"choices: the third row's last pixel", kScreenChoices, 10 + 511, 399 + 95, 2},
      {"choices: right of the highlight", kScreenChoices, 10 + 512, 400, -1},
      {"choices: the fourth row (only three choices)", kScreenChoices, 20, 399 + 96, -1},
      // Setup: rows of 32 in the option box's drawing area (162, 218), 412 wide, three rows.
      {"setup: the first row", kScreenSetupSpeed, 162, 218, 0},
      {"setup: the last row's bottom-right", kScreenSetupFont, 162 + 411, 218 + 95, 2},
      {"setup: below the rows", kScreenSetupSpeed, 170, 218 + 96, -1},
  };
  for (const Case& c : cases) {
    TestGame t;
    listenOn(t.g(), c.screen);
    EXPECT_EQ(itemUnderPointer(t.g(), c.x, c.y), c.item) << c.what;
  }
}

TEST(Pointer, NothingIsUnderThePointerWhenNoSelectionScreenListens) {
  TestGame t;
  listenOn(t.g(), kScreenMenu);
  総合(t.g(), kModeEvent);
  EXPECT_EQ(itemUnderPointer(t.g(), 50, 200), -1);
}

TEST(Pointer, TheHighlightFollowsThePointerWithTheCursorsSound) {
  Played p;
  toMenu(p);
  GameState& g = p.g();
  p.t.host.pointTo(400, 200);  // the third panel
  EXPECT_EQ(g.menus.menuChoice, kMenuVsComputer);
  EXPECT_EQ(p.effects(), Effects{kSelect});
  p.t.host.pointTo(401, 201);  // the same panel: nothing new
  p.t.host.pointTo(10, 10);    // off every panel: the highlight stays
  EXPECT_EQ(g.menus.menuChoice, kMenuVsComputer);
  EXPECT_EQ(p.effects(), Effects{});
  // The window shows the third panel inverted, as the cursor keys leave it.
  Played keys;
  toMenu(keys);
  keys.t.key(platform::VK_RIGHT);
  keys.t.key(platform::VK_RIGHT);
  EXPECT_EQ(shownArea(p.t.host.capture(), g.s.Mode_W[2]), shownArea(keys.t.host.capture(), keys.g().s.Mode_W[2]));
  EXPECT_EQ(shownArea(p.t.host.capture(), g.s.Mode_W[0]), shownArea(keys.t.host.capture(), keys.g().s.Mode_W[0]));
}

TEST(Pointer, AClickOnAnItemDecidesItAndOffTheItemsNothing) {
  Played p;
  toMenu(p);
  GameState& g = p.g();
  p.t.host.click(300, 100);  // the title panel is no item
  p.t.host.ticks(2);
  EXPECT_TRUE(inMenu(g));
  p.t.host.click(600, 300);  // the staff panel
  EXPECT_EQ(g.menus.menuChoice, kMenuStaffRoll);
  EXPECT_EQ(g.gameMode, kModeTransition);
  EXPECT_EQ(g.script.transitionNo, kTransitionFromMenu);
  EXPECT_EQ(p.effects(), (Effects{kSelect, kDecision}));
}

// Outside the selection screens a click is Return: once, even when the button is let go
// before the next tick, and not a held key afterwards.
TEST(Pointer, AClickMovesTheNoticeTheTitleAndDialogueOnAsReturnDoes) {
  Played p;
  TestGame& t = p.t;
  ASSERT_TRUE(t.tickUntil([&] { return t.g().script.eventNo == kEventNotice && t.g().script.scriptStep == 4; }));
  t.host.click(5, 5);
  ASSERT_TRUE(t.tickUntil([&] { return t.g().script.eventNo == kEventTitle && t.g().script.scriptStep == 4; }));
  EXPECT_EQ(t.g().keyState, kKeyNone) << "the click was let go after the tick that saw it";
  t.host.click(700, 500);
  ASSERT_TRUE(t.tickUntil([&] { return inMenu(t.g()); }));
  // The opening's first row waits for a key; one click moves one row, and the next wait
  // stays.
  t.host.click(100, 300);
  ASSERT_TRUE(t.tickUntil([&] {
    return t.g().gameMode == kModeEvent && t.g().script.eventNo == kEventOpening && t.g().script.scriptStep == 2;
  }));
  t.host.click(5, 5);
  t.host.ticks(1);
  EXPECT_EQ(t.g().script.scriptStep, 3);
  // The next wait: the key wait that begins the first scene change.
  const int sceneChange = イベント_オープニング().labelled("opening");
  ASSERT_TRUE(t.tickUntil([&] { return t.g().script.scriptStep == sceneChange; }));
  t.host.ticks(5);
  EXPECT_EQ(t.g().script.scriptStep, sceneChange);
}

TEST(Pointer, TheWheelMovesAVerticalListAndNothingElse) {
  Played p(TestGameOptions{.withSettings = false});
  GameState& g = p.g();
  ASSERT_EQ(g.selectScreen, kScreenSetupSpeed);
  p.t.host.wheel(-1);
  EXPECT_EQ(g.menus.settingsCursor, 1);
  p.t.host.wheel(-5);  // stops at the last row
  EXPECT_EQ(g.menus.settingsCursor, 2);
  p.t.host.wheel(1);
  EXPECT_EQ(g.menus.settingsCursor, 1);
  Played m;
  toMenu(m);
  m.t.host.wheel(-1);
  EXPECT_EQ(m.g().menus.menuChoice, kMenuStory) << "the menu's panels lie side by side";
}

// The two rule cards take the wheel like a list: toward the player to the double rule, away
// back to the standard one, and no further either way.
TEST(Pointer, TheWheelMovesTheRuleCards) {
  Played p;
  toMenu(p);
  p.t.key(platform::VK_RIGHT);  // the duel of two people
  p.t.key(VK_RETURN);
  for (int chooser = 0; chooser < 2; ++chooser) {
    ASSERT_TRUE(
        p.t.tickUntil([&] { return p.g().gameMode == kModeSelecting && p.g().selectScreen == kScreenCharacters; }));
    p.t.key(VK_RETURN);
  }
  ASSERT_TRUE(p.t.tickUntil([&] { return p.g().gameMode == kModeSelecting && p.g().selectScreen == kScreenRules; }));
  GameState& g = p.g();
  ASSERT_EQ(g.menus.ruleSet, kRuleStandard);
  p.t.host.wheel(-1);
  EXPECT_EQ(g.menus.ruleSet, kRuleDouble);
  p.t.host.wheel(-3);
  EXPECT_EQ(g.menus.ruleSet, kRuleDouble);
  p.t.host.wheel(2);
  EXPECT_EQ(g.menus.ruleSet, kRuleStandard);
  p.t.key(VK_RETURN);
  EXPECT_NE(g.gameMode, kModeSelecting) << "decided: the selection is over";
  EXPECT_EQ(g.menus.ruleSet, kRuleStandard) << "on the standard rule";
}

// A two-person duel on its first turn, the cursor on the top-left box.
void toFirstTurn(Played& p, MenuItem duelItem) {
  toMenu(p);
  while (p.g().menus.menuChoice < duelItem) p.t.key(platform::VK_RIGHT);
  p.t.key(VK_RETURN);
  for (int chooser = 0; chooser < 2; ++chooser) {
    ASSERT_TRUE(
        p.t.tickUntil([&] { return p.g().gameMode == kModeSelecting && p.g().selectScreen == kScreenCharacters; }));
    p.t.key(VK_RETURN);
  }
  ASSERT_TRUE(p.t.tickUntil([&] { return p.g().gameMode == kModeSelecting && p.g().selectScreen == kScreenRules; }));
  p.t.key(VK_RETURN);
  ASSERT_TRUE(p.t.tickUntil([&] { return p.g().gameMode == kModeSelecting && p.g().selectScreen == kScreenBoxes; }));
}

// The centre of box (x, y) in the window.
std::pair<int, int> boxCentre(const GameState& g, int x, int y) {
  const Surface& b = *g.boxSurfaces[y][x];
  return {b.left + 26, b.top + 26};
}

TEST(Pointer, TheDuelOpensAClosedBoxOnAClickAndIgnoresAnOpenedOne) {
  Played p;
  toFirstTurn(p, kMenuVsPlayer);
  GameState& g = p.g();
  // A safe box of the first deal.
  int sx = -1, sy = -1;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      if (g.duel.boxContent[y][x] != kBoxSkeleton && sx < 0) sx = x, sy = y;
  ASSERT_GE(sx, 0);
  const Player first = g.duel.turnPlayer;
  auto [cx, cy] = boxCentre(g, sx, sy);
  p.t.host.click(cx, cy);
  EXPECT_EQ(g.duel.boxCursorX, sx);
  EXPECT_EQ(g.duel.boxCursorY, sy);
  EXPECT_NE(g.gameMode, kModeSelecting) << "the box opens";
  // Under the standard rule the next turn deals again; under the double rule opened boxes
  // stay: take the double rule's case by marking the box opened on the next turn.
  ASSERT_TRUE(p.t.tickUntil([&] { return g.gameMode == kModeSelecting && g.selectScreen == kScreenBoxes; }));
  EXPECT_NE(g.duel.turnPlayer, first);
  g.duel.boxContent[sy][sx] = kBoxOpened;
  const bool moves = g.duel.boxCursorX != sx || g.duel.boxCursorY != sy;
  p.effects();
  p.t.host.click(cx, cy);
  EXPECT_EQ(g.gameMode, kModeSelecting) << "an opened box takes no click";
  EXPECT_EQ(p.effects(), moves ? Effects{kSelect} : Effects{}) << "the highlight moves there, no buzzer";
}

TEST(Pointer, TheComputersTurnTakesNoClickOnABox) {
  Played p;
  toFirstTurn(p, kMenuVsComputer);
  GameState& g = p.g();
  // Play the person's turns with clicks on safe boxes until the computer's turn comes.
  for (int guard = 0; guard < 10 && g.duel.turnPlayer != kPlayer2; ++guard) {
    int sx = -1, sy = -1;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        if (g.duel.boxContent[y][x] != kBoxSkeleton && g.duel.boxContent[y][x] != kBoxOpened && sx < 0) sx = x, sy = y;
    ASSERT_GE(sx, 0);
    auto [cx, cy] = boxCentre(g, sx, sy);
    p.t.host.click(cx, cy);
    ASSERT_TRUE(p.t.tickUntil([&] {
      return (g.gameMode == kModeSelecting && g.selectScreen == kScreenBoxes) || g.duel.turnPlayer == kPlayer2;
    }));
  }
  ASSERT_EQ(g.duel.turnPlayer, kPlayer2);
  const auto before = g.duel.boxContent;
  const int cursorX = g.duel.boxCursorX, cursorY = g.duel.boxCursorY;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      auto [cx, cy] = boxCentre(g, x, y);
      p.t.host.pointTo(cx, cy);
      p.t.host.mouseDown(cx, cy);
      p.t.host.mouseUp(cx, cy);
    }
  EXPECT_EQ(g.duel.boxContent, before);
  EXPECT_EQ(g.duel.boxCursorX, cursorX);
  EXPECT_EQ(g.duel.boxCursorY, cursorY);
}

}  // namespace
