// From an empty game folder through the setup screen, the notice and the title to the main
// menu, and from each menu item to the screen it leads to.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/frame.h"
#include "menus/menus.h"
#include "scenario/scenario.h"
#include "scenario_view.h"
#include "support/pictures.h"

using namespace scenario_testing;
using platform::VK_DOWN;
using platform::VK_LEFT;
using platform::VK_RETURN;
using platform::VK_RIGHT;
using platform::VK_SHIFT;
using platform::VK_UP;
using testing_support::TestGameOptions;

namespace {

// The row of a three-row option box that carries the highlight bar: the bar turns the black
// ground white, so its row is mostly white and the others hardly at all. -1 when no row or
// more than one is.
int barRow(const Surface& shot, const Surface& box, int right) {
  int found = -1;
  const int area = (right + 1) * 32;
  for (int row = 0; row < box.height() / 32; ++row) {
    const int white = whiteInRow(shot, box, row, right);
    if (white > area / 2) {
      if (found >= 0) return -1;
      found = row;
    } else if (white > area / 5) {
      return -1;
    }
  }
  return found;
}

// Which menu item shows its picture inverted: -2 when the panels do not show their pictures.
int menuHighlight(const GameState& g, const Surface& shot) {
  int found = -1;
  for (int i = 0; i < 4; ++i) {
    const Surface& panel = *g.menuItemSurfaces[i];
    if (!panel.visible) return -2;
    bool plain = true, inverted = true;
    for (int y = 0; y < 192; ++y)
      for (int x = 0; x < 128; ++x) {
        const Pixel shown = shot.at(panel.left + 2 + x, panel.top + 2 + y);
        const Pixel want = g.s.Mode_M.at(128 * i + x, y);
        plain = plain && shown == want;
        inverted = inverted && shown == (~want & 0xFFFFFF);
      }
    if (inverted && !plain) {
      if (found >= 0) return -2;
      found = i;
    } else if (!plain) {
      return -2;
    }
  }
  return found;
}

bool menuTitleShown(const GameState& g, const Surface& shot) {
  const Surface& w = g.s.Menu_W;
  if (!w.visible) return false;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 256; ++x)
      if (shot.at(w.left + 2 + x, w.top + 2 + y) != g.s.Menu_M.at(x, y)) return false;
  return true;
}

}  // namespace

TEST(MenusFlow, FromAnEmptyFolderThroughSetupNoticeAndTitleToTheMenu) {
  Played p(TestGameOptions{.withSettings = false});
  TestGame& t = p.t;
  GameState& g = t.g();

  // The setup screen stands over a black window, its first question asked.
  ASSERT_EQ(g.gameMode, kModeSelecting);
  ASSERT_EQ(g.selectScreen, kScreenSetupSpeed);
  Surface shot = t.host.capture();
  const Surface& box = g.s.ConfigrationS;
  const Surface& msg = g.s.msgbx;
  EXPECT_TRUE(box.visible && msg.visible);
  EXPECT_EQ(lit(t.host.window.layer, 0, 0, 730, 543), 0);
  EXPECT_EQ(barRow(shot, box, 411), 0);
  for (int row = 0; row < 4; ++row) EXPECT_GT(litInRow(shot, msg, row, 707), 0) << "instruction line " << row;
  for (int row = 1; row < 3; ++row) EXPECT_GT(litInRow(shot, box, row, 411), 0) << "option " << row;
  const std::vector<Pixel> speedPage = shownArea(shot, box);

  // Up on the top row does nothing at all.
  t.key(VK_UP);
  EXPECT_EQ(p.effects(), Effects{});
  EXPECT_EQ(shownArea(t.host.capture(), box), speedPage);
  // Left and Right mean nothing here either.
  t.key(VK_LEFT);
  t.key(VK_RIGHT);
  EXPECT_EQ(p.effects(), Effects{});
  EXPECT_EQ(shownArea(t.host.capture(), box), speedPage);

  for (int row : {1, 2}) {
    t.key(VK_DOWN);
    EXPECT_EQ(p.effects(), Effects{kSelect});
    EXPECT_EQ(barRow(t.host.capture(), box, 411), row);
  }
  const std::vector<Pixel> lastRow = shownArea(t.host.capture(), box);
  t.key(VK_DOWN);
  EXPECT_EQ(p.effects(), Effects{});
  EXPECT_EQ(shownArea(t.host.capture(), box), lastRow);

  // Return answers the speed question only: the font question waits for its own key.
  t.key(VK_RETURN);
  EXPECT_EQ(p.effects(), Effects{kDecision});
  EXPECT_EQ(g.settings.speedClass, kSpeedFast);
  EXPECT_EQ(g.selectScreen, kScreenSetupFont);
  EXPECT_EQ(g.gameMode, kModeSelecting);
  t.host.ticks(5);
  EXPECT_EQ(g.selectScreen, kScreenSetupFont);
  shot = t.host.capture();
  EXPECT_EQ(barRow(shot, box, 411), 0);
  EXPECT_NE(shownArea(shot, box), speedPage);
  for (int row = 0; row < 2; ++row) EXPECT_GT(litInRow(shot, msg, row, 707), 0) << "instruction line " << row;
  for (int row = 2; row < 4; ++row) EXPECT_EQ(litInRow(shot, msg, row, 707), 0) << "instruction line " << row;
  EXPECT_FALSE(t.folder.exists("Speed"));

  t.key(VK_UP);
  EXPECT_EQ(p.effects(), Effects{});
  t.key(VK_DOWN);
  EXPECT_EQ(p.effects(), Effects{kSelect});
  EXPECT_EQ(barRow(t.host.capture(), box, 411), 1);

  // The font answer writes both files and starts the notice; the Return is not passed on,
  // even while it stays held down.
  t.host.press(VK_RETURN);
  t.host.ticks(1);
  EXPECT_EQ(p.effects(), Effects{kDecision});
  EXPECT_EQ(t.folder.read("Speed"), std::string("\x20\x22\r\n\x20\x20\r\n\x20\x20\r\n", 12));
  const std::string fontcfg = t.folder.read("fontcfg.txt");
  const std::vector<std::string> lines = platform::splitLines(fontcfg);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], platform::utf8ToCp932("「霧島兄妹（ダイスパレス編）」文字設定"));
  EXPECT_EQ(lines[1],
            platform::utf8ToCp932("フォント種類 0\uFF65ミルテ\u30FBＫフォント\u30001\uFF65システム（ゴシック） "
                                  "2\uFF65システム(明朝体)"));
  EXPECT_EQ(lines[2], "1");
  EXPECT_EQ(lines[3], platform::utf8ToCp932("オリジナルフォントＸズレ補正 -10～10"));
  EXPECT_EQ(lines[4], "0");
  EXPECT_EQ(lines[5], platform::utf8ToCp932("オリジナルフォントＹズレ補正 -10～10"));
  EXPECT_EQ(lines[6], "0");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "");
  EXPECT_FALSE(lines[9].empty());
  EXPECT_EQ(std::count(fontcfg.begin(), fontcfg.end(), '\n'), 10);
  EXPECT_EQ(std::count(fontcfg.begin(), fontcfg.end(), '\r'), 10);
  EXPECT_TRUE(fontcfg.ends_with("\r\n"));
  EXPECT_EQ(g.settings.fontChoice, kFontGothic);
  EXPECT_EQ(g.text.fontstFace, "ＭＳ Ｐゴシック");
  EXPECT_FALSE(box.visible);
  EXPECT_FALSE(msg.visible);
  EXPECT_EQ(g.gameMode, kModeEvent);
  EXPECT_EQ(g.script.eventNo, kEventNotice);
  EXPECT_EQ(g.keyState, kKeyNone);

  // The notice opens, sounds its chime and, without a key, stands for 50 counts of two ticks.
  ASSERT_TRUE(t.tickUntil([&] { return g.script.scriptStep == 4; }));
  t.host.release(VK_RETURN);
  EXPECT_EQ(p.effects(), Effects{"se\\Title.wav"});
  shot = t.host.capture();
  const Surface author = picture("graphic\\event\\author.qzg");
  EXPECT_EQ(likeness(shot, author, 0, 0, 730, 543), 1.0);
  int counted = 0;
  while (g.script.scriptStep == 4) {
    t.host.ticks(1);
    ++counted;
    ASSERT_LT(counted, 1000);
  }
  EXPECT_EQ(counted, 101) << "50 rounds of two ticks, then the tick that moves on";
  EXPECT_EQ(g.script.scriptStep, 5);
  EXPECT_EQ(p.effects(), Effects{}) << "no key, no decision sound";

  // The title waits for a key for as long as it takes, with its music playing.
  ASSERT_TRUE(t.tickUntil([&] { return g.script.eventNo == kEventTitle && g.script.scriptStep == 4; }));
  const Surface title = picture("graphic\\event\\title.qzj");
  EXPECT_EQ(likeness(t.host.capture(), title, 0, 0, 730, 543), 1.0);
  EXPECT_EQ(playingPiece(t), "title.qzm");
  EXPECT_EQ(g.musicRepeat, kLoop);
  t.host.ticks(2000);
  EXPECT_EQ(g.script.scriptStep, 4);
  EXPECT_EQ(likeness(t.host.capture(), title, 0, 0, 730, 543), 1.0);
  t.key(VK_SHIFT);
  EXPECT_EQ(p.effects(), Effects{kDecision});
  ASSERT_TRUE(t.tickUntil([&] { return g.script.eventNo == kEventTitle && g.script.scriptStep == 6; }));
  EXPECT_EQ(lit(t.host.capture(), 0, 0, 730, 543), 0) << "the title has closed to black";
  EXPECT_EQ(playingPiece(t), "title.qzm") << "its music ran until the box had closed";

  // The transition into the menu opens its place with the menu's music, then the menu itself.
  ASSERT_TRUE(t.tickUntil([&] { return inMenu(g); }));
  shot = t.host.capture();
  EXPECT_EQ(playingPiece(t), "Menu.qzm");
  EXPECT_EQ(g.musicRepeat, kLoop);
  EXPECT_TRUE(menuTitleShown(g, shot));
  EXPECT_EQ(menuHighlight(g, shot), 0);
  EXPECT_GT(likeness(shot, picture("graphic\\event\\outside.qzj"), 0, 0, 730, 15), 0.99) << "above the panels";
}

TEST(MenusFlow, TheKeyThatEndsTheNoticeAlsoEndsTheTitle) {
  Played p;
  TestGame& t = p.t;
  GameState& g = t.g();
  ASSERT_TRUE(t.tickUntil([&] { return g.script.eventNo == kEventNotice && g.script.scriptStep == 4; }));
  p.effects();
  t.host.press(VK_RETURN);
  t.host.ticks(1);
  EXPECT_EQ(g.script.scriptStep, 5) << "on to the closing";
  EXPECT_EQ(p.effects(), (Effects{"", kDecision})) << "the chime stops, the key sounds";
  EXPECT_EQ(g.keyState, kKeyReturn) << "the key stays recorded";
  ASSERT_TRUE(t.tickUntil([&] { return g.script.eventNo == kEventTitle && g.script.scriptStep == 4; }));
  EXPECT_EQ(playingPiece(t), "title.qzm");
  t.host.ticks(1);
  EXPECT_EQ(g.script.scriptStep, 5) << "the title went on at once";
  EXPECT_EQ(p.effects(), Effects{kDecision});
  EXPECT_EQ(g.keyState, kKeyNone);
  t.host.release(VK_RETURN);
  ASSERT_TRUE(t.tickUntil([&] { return inMenu(g); }));
}

TEST(MenusFlow, MenuHighlightMovesWithinTheFourItems) {
  Played p;
  toMenu(p);
  TestGame& t = p.t;
  GameState& g = t.g();
  ASSERT_EQ(menuHighlight(g, t.host.capture()), 0);

  struct Move {
    int key;
    MenuItem item;  // highlighted afterwards
    bool sound;
  } moves[] = {
      {VK_LEFT, kMenuStory, false},      {VK_RIGHT, kMenuVsPlayer, true},   {VK_UP, kMenuVsPlayer, false},
      {VK_DOWN, kMenuVsPlayer, false},   {VK_RIGHT, kMenuVsComputer, true}, {VK_RIGHT, kMenuStaffRoll, true},
      {VK_RIGHT, kMenuStaffRoll, false}, {VK_SHIFT, kMenuStaffRoll, false}, {VK_LEFT, kMenuVsComputer, true},
      {VK_LEFT, kMenuVsPlayer, true},    {VK_LEFT, kMenuStory, true},       {VK_LEFT, kMenuStory, false},
  };
  int n = 0;
  for (const Move& m : moves) {
    const Surface before = t.host.capture();
    t.host.press(m.key);
    t.host.ticks(1);
    EXPECT_EQ(g.keyState, kKeyNone) << "move " << n << ": every key is consumed, even held down";
    t.host.release(m.key);
    const Surface after = t.host.capture();
    EXPECT_EQ(menuHighlight(g, after), number(m.item)) << "move " << n;
    EXPECT_EQ(g.menus.menuChoice, m.item) << "move " << n;
    EXPECT_EQ(p.effects(), m.sound ? Effects{kSelect} : Effects{}) << "move " << n;
    if (!m.sound) {
      EXPECT_EQ(shownArea(after, g.s.Mode_W[number(m.item)]), shownArea(before, g.s.Mode_W[number(m.item)]));
    }
    EXPECT_TRUE(inMenu(g));
    ++n;
  }
}

TEST(MenusFlow, StoryItemStartsTheOpeningUntilTheChallengeHasBeenSeen) {
  Played p;
  toMenu(p);
  GameState& g = p.g();
  chooseItem(p, kMenuStory);
  EXPECT_EQ(p.effects(), Effects{kDecision});
  EXPECT_FALSE(g.s.Menu_W.visible);
  for (const Surface* panel : g.menuItemSurfaces) EXPECT_FALSE(panel->visible);
  EXPECT_EQ(g.gameMode, kModeTransition);
  EXPECT_EQ(g.script.transitionNo, kTransitionFromMenu);
  // The picture closes to black and the opening begins, with no list in between.
  ASSERT_TRUE(p.t.tickUntil([&] { return g.gameMode != kModeTransition; }));
  EXPECT_EQ(lit(p.t.host.capture(), 0, 0, 730, 543), 0);
  EXPECT_EQ(g.gameMode, kModeEvent);
  EXPECT_EQ(g.script.eventNo, kEventOpening);
  EXPECT_EQ(g.script.scriptStep, 1);
}

TEST(MenusFlow, StoryItemOffersWhereToStartOnABlackScreenOnceTheChallengeWasSeen) {
  Played p(TestGameOptions{.challengeSeen = 1});
  toMenu(p);
  GameState& g = p.g();
  chooseItem(p, kMenuStory);
  ASSERT_TRUE(p.t.tickUntil([&] { return g.gameMode == kModeSelecting; }));
  ASSERT_EQ(g.selectScreen, kScreenChoices);
  const Surface shot = p.t.host.capture();
  const Surface& msg = g.s.msgbx;
  EXPECT_TRUE(msg.visible);
  EXPECT_EQ(lit(p.t.host.window.layer, 0, 0, 730, 543), 0);
  EXPECT_EQ(lit(shot, 0, 0, 730, 396), 0) << "nothing but the list is on the screen";
  for (int row = 0; row < 3; ++row) EXPECT_GT(litInRow(shot, msg, row, 707), 0) << "item " << row;
  EXPECT_EQ(litInRow(shot, msg, 3, 707), 0);
  // The highlight is 16 cells wide on the first item.
  EXPECT_GT(whiteInRow(shot, msg, 0, 511), 512 * 32 * 3 / 4);
  EXPECT_LT(whiteInRow(shot, msg, 1, 511), 512 * 32 / 4);
  EXPECT_EQ(g.menus.choiceLength, 16);
  EXPECT_EQ(g.menus.choiceCount, 3);
}

TEST(MenusFlow, DuelItemsLeadToCharacterSelection) {
  struct Case {
    MenuItem item;
    bool vsComputer;
  } cases[] = {{kMenuVsPlayer, false}, {kMenuVsComputer, true}};
  for (const Case& c : cases) {
    Played p;
    toMenu(p);
    GameState& g = p.g();
    g.menus.vsComputer = !c.vsComputer;
    chooseItem(p, c.item);
    ASSERT_TRUE(p.t.tickUntil([&] {
      return g.gameMode == kModeTransition && g.script.transitionNo == kTransitionToCharacters;
    })) << c.item;
    EXPECT_EQ(g.menus.vsComputer, c.vsComputer) << c.item;
    EXPECT_EQ(g.menus.menuChoice, c.item);
    ASSERT_TRUE(p.t.tickUntil([&] { return g.gameMode != kModeTransition; })) << c.item;
    EXPECT_EQ(g.gameMode, kModeSelecting) << c.item;
    EXPECT_EQ(g.selectScreen, kScreenCharacters) << c.item;
    EXPECT_EQ(playingPiece(p.t), "C_Select.qzm") << c.item;
    EXPECT_EQ(g.musicRepeat, kLoop);
    EXPECT_GT(likeness(p.t.host.capture(), picture("graphic\\event\\chrselect.qzj"), 0, 0, 730, 15), 0.99);
  }
}

TEST(MenusFlow, StaffItemBeforeTheGameIsClearedShowsTheSpoilerGuardAndReturns) {
  Played p(TestGameOptions{.gameCleared = 0});
  toMenu(p);
  TestGame& t = p.t;
  GameState& g = t.g();
  chooseItem(p, kMenuStaffRoll);
  ASSERT_TRUE(t.tickUntil([&] { return g.gameMode == kModeEvent; }));
  EXPECT_EQ(g.script.eventNo, kEventSpoilerGuard);

  const auto rows = messageRows(kSceneSpoilerGuard, 4);
  const Surface guard = picture("graphic\\event\\gambler10.qzj");
  for (int row = 0; row < 4; ++row) {
    ASSERT_TRUE(settle(t)) << row;
    const Surface shot = t.host.capture();
    EXPECT_EQ(shownRow(shot, g, rows), row);
    EXPECT_EQ(likenessAboveMessages(shot, guard), 1.0) << row;
    EXPECT_EQ(playingPiece(t), "sorry.qzm") << row;
    EXPECT_NE(g.gameMode, kModeStaffRoll) << "no roll";
    t.key(VK_RETURN);
  }
  ASSERT_TRUE(t.tickUntil([&] { return g.gameMode == kModeTransition; }));
  EXPECT_EQ(g.script.transitionNo, kTransitionToMenu);
  EXPECT_FALSE(g.s.msgbx.visible);
  ASSERT_TRUE(t.tickUntil([&] { return inMenu(g); }));
  EXPECT_EQ(playingPiece(t), "Menu.qzm");
  EXPECT_EQ(menuHighlight(g, t.host.capture()), 0);
}

namespace {

// The first row of the window where it differs from `background`, and the left and right
// ends of the differences in the 32 rows from there; all -1 when it does not differ.
struct Ink {
  int top = -1, left = -1, right = -1;
};
Ink inkOver(const Surface& shot, const Surface& background, int y1, int y2) {
  Ink ink;
  for (int y = y1; y <= y2; ++y)
    for (int x = 0; x < 731; ++x)
      if (shot.at(x, y) != background.at(x, y)) {
        if (ink.top < 0) ink.top = y;
        ink.left = ink.left < 0 ? x : std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
  return ink;
}

}  // namespace

TEST(MenusFlow, StaffItemAfterTheGameIsClearedPlaysTheWholeRollAndReturns) {
  Played p(TestGameOptions{.gameCleared = 1});
  toMenu(p);
  TestGame& t = p.t;
  GameState& g = t.g();
  chooseItem(p, kMenuStaffRoll);
  ASSERT_TRUE(
      t.tickUntil([&] { return g.gameMode == kModeTransition && g.script.transitionNo == kTransitionToStaffRoll; }));
  ASSERT_TRUE(t.tickUntil([&] { return g.gameMode == kModeStaffRoll; }));
  EXPECT_EQ(playingPiece(t), "staff.qzm");
  EXPECT_EQ(g.musicRepeat, kPlayOnce);
  const Surface night = picture("graphic\\event\\night1.qzj");
  Surface shot = t.host.capture();
  EXPECT_EQ(likeness(shot, night, 0, 0, 730, 543), 1.0);

  // Every entry rises from the bottom; once it has risen by its own height it stands in the
  // bottom 32 rows, centred by its length, and the rows above hold nothing new.
  for (int i = 0; i < 147; ++i) {
    if (i == 60) {
      // A key held while the lines scroll changes nothing.
      t.host.press(VK_RETURN);
      t.host.ticks(10);
      t.host.release(VK_RETURN);
      t.host.ticks(23);
    } else {
      t.host.ticks(33);
    }
    ASSERT_EQ(g.script.staffLineIndex, i + 1);
    ASSERT_EQ(g.gameMode, kModeStaffRoll);
    shot = t.host.capture();
    const Ink ink = inkOver(shot, night, 512, 543);
    const std::string& entry = クレジットデータ()[i];
    if (entry.empty()) {
      EXPECT_EQ(ink.top, -1) << "entry " << i << " is blank";
    } else {
      const int length = int(platform::splitCodePoints(entry).size());
      const int x = (768 - 32 * length) / 2;
      EXPECT_GE(ink.left, x) << i << " " << entry;
      EXPECT_LT(ink.right, x + 32 * length) << i << " " << entry;
      EXPECT_LT(ink.left, x + 32 * 4) << i << " " << entry;
    }
  }
  // At the end marker the roll waits, with nothing left on the night picture, while the
  // music plays.
  t.host.ticks(500);
  EXPECT_EQ(g.gameMode, kModeStaffRoll);
  EXPECT_EQ(g.script.staffLineIndex, 147);
  EXPECT_EQ(likeness(t.host.capture(), night, 0, 0, 730, 543), 1.0);
  EXPECT_EQ(playingPiece(t), "staff.qzm");

  t.key(VK_RETURN);
  EXPECT_EQ(g.gameMode, kModeTransition);
  EXPECT_EQ(g.script.transitionNo, kTransitionFromStaffRoll);
  EXPECT_FALSE(g.musicPlaying);
  ASSERT_TRUE(t.tickUntil([&] { return g.script.transitionNo == kTransitionToMenu; }));
  EXPECT_EQ(lit(t.host.capture(), 0, 0, 730, 543), 0) << "the night picture has closed";
  ASSERT_TRUE(t.tickUntil([&] { return inMenu(g); }));
  EXPECT_EQ(playingPiece(t), "Menu.qzm");
  EXPECT_EQ(menuHighlight(g, t.host.capture()), 0);
}

TEST(MenusFlow, StaffRollLeavesOnItsOwnOnceTheMusicHasEnded) {
  struct Case {
    const char* name;
    int endMusicAt;  // staffLineIndex when the piece ends; 147 = while the roll waits at its end
  } cases[] = {{"music ended while the lines scrolled", 143}, {"music ends while the roll waits", 147}};
  for (const Case& c : cases) {
    Played p(TestGameOptions{.gameCleared = 1});
    TestGame& t = p.t;
    GameState& g = t.g();
    総合(g, kModeIdle);
    evttr2(g, kTransitionToStaffRoll);
    ASSERT_TRUE(t.tickUntil([&] { return g.gameMode == kModeStaffRoll; }));
    g.script.staffLineIndex = 140;  // the last few entries are enough here
    ASSERT_TRUE(t.tickUntil([&] { return g.script.staffLineIndex == c.endMusicAt; })) << c.name;
    t.host.ticks(c.endMusicAt == 147 ? 100 : 1);
    EXPECT_EQ(g.gameMode, kModeStaffRoll) << c.name;
    p.media->endPiece();
    if (c.endMusicAt < 147) {
      // The roll still runs to its end, and leaves on the tick that reaches the marker.
      ASSERT_TRUE(t.tickUntil([&] { return g.script.staffLineIndex == 147; })) << c.name;
      EXPECT_EQ(g.gameMode, kModeStaffRoll) << c.name;
      t.host.ticks(1);
      EXPECT_EQ(g.gameMode, kModeTransition) << c.name;
    } else {
      t.host.ticks(2);
      EXPECT_EQ(g.gameMode, kModeTransition) << c.name;
    }
    EXPECT_EQ(g.script.transitionNo, kTransitionFromStaffRoll) << c.name;
    ASSERT_TRUE(t.tickUntil([&] { return inMenu(g); })) << c.name;
  }
}

TEST(MenusFlow, SetupKeepsTheProgressReadBeforeIt) {
  struct Case {
    const char* name;
    const char* speed;    // "Speed" as found, nullptr for none
    bool fontcfg;         // whether "fontcfg.txt" is there
    const char* written;  // "Speed" after the setup, class 0 chosen
  } cases[] = {
      {"no files at all", nullptr, false, "  \r\n  \r\n  \r\n"},
      {"the font file missing", " \"\r\n !\r\n !\r\n", false, "  \r\n !\r\n !\r\n"},
      {"a speed class out of range", " %\r\n !\r\n  \r\n", true, "  \r\n !\r\n  \r\n"},
      {"a speed file cut short", " !\r\n !\r\n", true, "  \r\n !\r\n  \r\n"},
  };
  for (const Case& c : cases) {
    Played p(TestGameOptions{.withSettings = false, .start = false});
    TestGame& t = p.t;
    if (c.speed) t.folder.write("Speed", c.speed);
    if (c.fontcfg) t.folder.write("fontcfg.txt", testing_support::fontFile(0));
    t.host.start(t.game);
    ASSERT_EQ(t.g().selectScreen, kScreenSetupSpeed) << c.name;
    t.key(VK_RETURN);
    t.key(VK_RETURN);
    EXPECT_EQ(t.folder.read("Speed"), c.written) << c.name;
    EXPECT_EQ(t.g().script.eventNo, kEventNotice) << c.name;
    EXPECT_EQ(t.g().gameMode, kModeEvent) << c.name;
  }
}
