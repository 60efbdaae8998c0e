// The story played from the main menu: the opening, the challenge and its choice, the
// forfeit, the story duel, the three endings, and what each of them saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "duel_view.h"
#include "frame/frame.h"
#include "platform/audio/media_recording.h"
#include "scenario_view.h"
#include "text/dialogue.h"

using namespace scenario_testing;
using platform::VK_DOWN;
using platform::VK_LEFT;
using platform::VK_RETURN;
using platform::VK_RIGHT;
using platform::VK_UP;
using testing_support::TestGameOptions;

namespace {

// "Speed." as the game writes it for speed class 2: two-character codes, CR LF lines.
const std::string kSpeedBefore("\x20\x22\r\n\x20\x20\r\n\x20\x20\r\n", 12);
const std::string kSpeedChallengeSeen("\x20\x22\r\n\x20\x21\r\n\x20\x20\r\n", 12);
const std::string kSpeedCleared("\x20\x22\r\n\x20\x21\r\n\x20\x21\r\n", 12);
// Valid but unlike anything the running game (speed class 2) would write: any write shows.
const std::string kSpeedSentinel("\x20\x20\r\n\x20\x21\r\n\x20\x20\r\n", 12);

// The game started again on a fresh folder that holds `speed` as its speed file.
std::unique_ptr<Played> restartedWith(const std::string& speed) {
  auto p = std::make_unique<Played>(TestGameOptions{.withSettings = false, .start = false});
  p->t.folder.write("Speed", speed);
  p->t.folder.write("fontcfg.txt", testing_support::fontFile(0));
  p->t.host.start(p->t.game);
  return p;
}

bool inRules(GameState& g) { return g.gameMode == kModeSelecting && g.selectScreen == kScreenRules; }

// Moves the list's highlight down to `item` and confirms it.
void chooseListItem(Played& s, int item) {
  for (int i = 0; i < item; ++i) s.t.key(VK_DOWN);
  ASSERT_EQ(s.g().menus.choiceCursor, item);
  s.t.key(VK_RETURN);
}

const Surface& pictureOf(const std::string& name) {
  static std::map<std::string, Surface> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, picture("graphic\\event\\" + name)).first;
  return it->second;
}

// Every row of a scene as the message window shows it; rows must look different for a
// capture to name the row it shows.
const std::vector<std::vector<Pixel>>& rowsOf(int scene) {
  static std::map<int, std::vector<std::vector<Pixel>>> cache;
  auto it = cache.find(scene);
  if (it == cache.end()) {
    const Scene named = numbered<Scene>(scene);
    it = cache.emplace(scene, messageRows(named, int(dialogue::scene(named).size()))).first;
    EXPECT_EQ(std::set(it->second.begin(), it->second.end()).size(), it->second.size())
        << "scene " << scene << " has look-alike rows";
  }
  return it->second;
}

// Which of `rows` the message window's own surface holds (-1 for none, -2 while hidden):
// cheap enough to look at on every tick.
int rowInWindow(const GameState& g, const std::vector<std::vector<Pixel>>& rows) {
  const Surface& m = g.s.msgbx;
  if (!m.visible) return -2;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    bool same = true;
    for (int y = 0; same && y < m.height(); ++y)
      same = std::equal(m.row(y), m.row(y) + m.width(), rows[i].begin() + std::ptrdiff_t(y) * m.width());
    if (same) return int(i);
  }
  return -1;
}

// From its row on, a cue says what stands above the message window and which piece plays:
// nullptr leaves the earlier cue in force, "" means black or silence.
struct Cue {
  int row;
  const char* picture;
  const char* piece;
};
constexpr const char* kDark = "";

// Pieces played once; every other piece of a story event repeats.
const std::set<std::string> kPlayedOnce = {"gameover.qzm", "clear.qzm"};

// Checks what a capture taken at `row` shows against the cues in force, brought up to date.
void expectCued(TestGame& t, const Surface& shot, int row, const std::vector<Cue>& cues, const char*& wantPicture,
                const char*& wantPiece) {
  for (const Cue& c : cues)
    if (c.row == row) {
      if (c.picture) wantPicture = c.picture;
      if (c.piece) wantPiece = c.piece;
    }
  if (wantPicture && *wantPicture) {
    EXPECT_EQ(likenessAboveMessages(shot, pictureOf(wantPicture)), 1.0) << "row " << row << ": " << wantPicture;
  } else if (wantPicture) {
    EXPECT_EQ(lit(shot, 0, 0, 730, 396), 0) << "row " << row << " stands on black";
    EXPECT_EQ(lit(t.host.window.layer, 0, 0, 730, 543), 0) << "row " << row << " stands on black";
  }
  if (wantPiece) {
    EXPECT_EQ(playingPiece(t), wantPiece) << "row " << row;
    if (*wantPiece) {
      EXPECT_EQ(t.g().musicRepeat, kPlayedOnce.count(wantPiece) ? kPlayOnce : kLoop)
          << "row " << row << ": " << wantPiece;
    }
  }
}

// Presses Return at each key wait of the running event and returns the rows of `scene` the
// waits showed, checking each against the cues and, when `effects` is given, the sound
// effects each row played (none for a row it leaves out). Between two waits the window
// shows no row but the one before and the one waited at. Stops without a key at row
// `lastRow`, or when the event gives way to something else.
std::vector<int> readEvent(Played& s, int scene, const std::vector<Cue>& cues = {}, int lastRow = -1,
                           const std::map<int, std::string>* effects = nullptr) {
  TestGame& t = s.t;
  GameState& g = t.g();
  const EventNo event = g.script.eventNo;
  const auto& sceneRows = rowsOf(scene);
  std::vector<int> rows;
  const char* wantPicture = nullptr;
  const char* wantPiece = nullptr;
  for (int guard = 0; guard < 200; ++guard) {
    std::set<int> passed;
    EXPECT_TRUE(settle(t, 4, 4000,
                       [&] {
                         passed.insert(rowInWindow(g, sceneRows));
                         return false;
                       }))
        << "event " << event << " never waits";
    if (g.gameMode != kModeEvent || g.script.eventNo != event) break;
    const Surface shot = t.host.capture();
    const int row = shownRow(shot, g, sceneRows);
    rows.push_back(row);
    const int before = rows.size() > 1 ? rows[rows.size() - 2] : -1;
    for (int shown : passed)
      EXPECT_TRUE(shown < 0 || shown == row || shown == before)
          << "row " << shown << " showed on the way to row " << row;
    expectCued(t, shot, row, cues, wantPicture, wantPiece);
    if (effects) {
      const auto it = effects->find(row);
      EXPECT_EQ(s.effects(), it == effects->end() ? Effects{} : Effects{it->second}) << "row " << row;
    }
    if (row == lastRow) break;
    t.key(VK_RETURN);
  }
  return rows;
}

std::vector<int> span(int first, int last) {
  std::vector<int> v;
  for (int r = first; r <= last; ++r) v.push_back(r);
  return v;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Keys through whatever waits until `done` holds.
bool keysUntil(Played& s, const std::function<bool()>& done, int limit = 300) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    if (!settle(s.t)) return false;
    if (done()) return true;
    s.t.key(VK_RETURN);
  }
  return done();
}

// The row of the message window whose first `cells` cells carry the highlight (mostly
// white, the list being white on black), -1 when none or several do.
int highlightedRow(const Surface& shot, const Surface& msg, int cells) {
  int found = -1;
  const int area = 32 * cells * 32;
  for (int row = 0; row < 4; ++row)
    if (whiteInRow(shot, msg, row, 32 * cells - 1) > area / 2) {
      if (found >= 0) return -1;
      found = row;
    }
  return found;
}

// Pixels of the message window that break the rule of a highlight moved from row `from` to
// row `to`: the first `cells` cells of those two rows inverted, everything right of the
// highlight's edge and every other row unchanged.
int badHighlightMove(const Surface& before, const Surface& after, const Surface& msg, int from, int to, int cells) {
  int bad = 0;
  const int x0 = msg.left + 2, y0 = msg.top + 2;
  for (int y = 0; y < msg.height(); ++y)
    for (int x = 0; x < msg.width(); ++x) {
      const Pixel b = before.at(x0 + x, y0 + y), a = after.at(x0 + x, y0 + y);
      const bool moved = y / 32 == from || y / 32 == to;
      if (moved && x < 32 * cells)
        bad += a != (~b & 0xFFFFFF);
      else if (!moved || x > 32 * cells)
        bad += a != b;
    }
  return bad;
}

// The box of the current deal that holds the skeleton, or one that is safe to open.
std::pair<int, int> boxWith(const GameState& g, bool skeleton) {
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column) {
      const BoxContent c = g.duel.boxContent[row][column];
      if (skeleton ? c == kBoxSkeleton : c == kBoxEmpty || c == kBoxSafe) return {column, row};
    }
  return {-1, -1};
}

void moveBoxCursor(Played& s, std::pair<int, int> box) {
  GameState& g = s.g();
  for (int guard = 0; guard < 8; ++guard) {
    if (g.duel.boxCursorX < box.first)
      s.t.key(VK_RIGHT);
    else if (g.duel.boxCursorX > box.first)
      s.t.key(platform::VK_LEFT);
    else if (g.duel.boxCursorY < box.second)
      s.t.key(VK_DOWN);
    else if (g.duel.boxCursorY > box.second)
      s.t.key(VK_UP);
    else
      return;
  }
  ADD_FAILURE() << "the box cursor does not reach " << box.first << ", " << box.second;
}

bool brothersTurn(GameState& g) { return g.gameMode == kModeSelecting && g.selectScreen == kScreenBoxes; }
bool duelOver(GameState& g) { return g.gameMode == kModeTransition && g.script.transitionNo == kTransitionDuelOver; }

// Plays the brother's turns until the duel is over and its transition starts: he opens the
// skeleton's box when `openSkeleton`, else a safe one. Returns the winner; `firstTurn`, when
// given, sees the brother's first turn.
int playBrother(Played& s, bool openSkeleton, const std::function<void()>& firstTurn = {}) {
  GameState& g = s.g();
  for (int turn = 0; turn < 100; ++turn) {
    if (!s.t.tickUntil([&] { return brothersTurn(g) || duelOver(g); }, 3000)) {
      ADD_FAILURE() << "the duel stands still";
      return 0;
    }
    if (duelOver(g)) return number(g.duel.winner);
    if (turn == 0 && firstTurn) firstTurn();
    moveBoxCursor(s, boxWith(g, openSkeleton));
    s.t.key(VK_RETURN);
  }
  ADD_FAILURE() << "the duel does not end";
  return 0;
}

// Tick by tick from the rule decision to the duel's first timed wait: the stage picture
// stands on the window all along (the story's duel opens without a box effect).
void decideRuleOverTheStage(Played& s) {
  GameState& g = s.g();
  const Surface& stage = pictureOf("stage1.qzj");
  s.t.host.press(VK_RETURN);
  for (int i = 0; i < 20 && g.gameMode != kModeDuelWait; ++i) {
    s.t.host.ticks(1);
    if (i == 0) s.t.host.release(VK_RETURN);
    EXPECT_EQ(likeness(s.t.host.window.layer, stage, 0, 0, 730, 543), 1.0) << "tick " << i;
  }
  ASSERT_EQ(g.gameMode, kModeDuelWait);
  EXPECT_EQ(playingPiece(s.t), "duel.qzm");
  for (const Surface* panel : g.ruleSurfaces) EXPECT_FALSE(panel->visible);
}

// After the duel: the duel-over transition takes the duel away and closes the stage to black, then the
// ending event starts.
void throughGameEnd(Played& s, EventNo endingEvent, char resultRow) {
  GameState& g = s.g();
  ASSERT_TRUE(duelOver(g));
  const duel_testing::View last = duel_testing::look(g, s.t.host.capture());
  EXPECT_EQ(last.result, resultRow);
  EXPECT_EQ(last.bubbles, "11");
  ASSERT_TRUE(s.t.tickUntil([&] { return g.gameMode != kModeTransition; }));
  ASSERT_EQ(g.gameMode, kModeEvent);
  EXPECT_EQ(g.script.eventNo, endingEvent);
  EXPECT_EQ(g.script.scriptStep, 1);
  EXPECT_EQ(lit(s.t.host.capture(), 0, 0, 730, 543), 0) << "the duel has closed to black";
  EXPECT_EQ(playingPiece(s.t), "") << "silence since the duel was decided";
}

// A story duel from the story-start list, run until it is over with the wanted winner: the
// computer's picks follow the seed fixed as the rule is decided, so a few seeds are tried.
// The game that gave `winner` is returned with its duel over.
std::unique_ptr<Played> storyDuelWon(Rule ruleSet, int winner, int gameCleared = 0) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    auto s = std::make_unique<Played>(TestGameOptions{.challengeSeen = 1, .gameCleared = gameCleared});
    GameState& g = s->g();
    toStartList(*s);
    chooseListItem(*s, 0);
    if (!s->t.tickUntil([&] { return inRules(g); })) break;
    if (ruleSet == kRuleDouble) s->t.key(VK_RIGHT);
    EXPECT_EQ(g.menus.ruleSet, ruleSet);
    s->t.host.random.seed(seed);
    decideRuleOverTheStage(*s);
    if (playBrother(*s, winner == 2) == winner) return s;
  }
  ADD_FAILURE() << "no seed gives the wanted winner";
  return nullptr;
}

// The key-or-music wait at the last row of an ending or of the forfeit: the one-shot piece
// plays and the game waits for it; a key, or the end of the piece, moves on.
void endTheLastWait(Played& s, const char* piece, bool byKey) {
  GameState& g = s.g();
  EXPECT_EQ(playingPiece(s.t), piece);
  EXPECT_EQ(g.musicRepeat, kPlayOnce);
  const int step = g.script.scriptStep;
  s.t.host.ticks(200);
  ASSERT_EQ(g.script.scriptStep, step) << "waits for a key or the end of the music";
  if (byKey) {
    s.t.key(VK_RETURN);
    EXPECT_NE(g.script.scriptStep, step);
    EXPECT_FALSE(s.media->piecePlaying()) << "the key cuts the music short";
  } else {
    s.media->endPiece();
    ASSERT_TRUE(s.t.tickUntil([&] { return g.script.scriptStep != step; }, 100));
  }
  EXPECT_FALSE(g.musicPlaying);
  EXPECT_EQ(g.keyState, kKeyNone);
}

// From the end of an ending's last wait back to the main menu through the transition into it.
void backToMenu(Played& s) {
  GameState& g = s.g();
  ASSERT_TRUE(s.t.tickUntil([&] { return g.gameMode == kModeTransition; }));
  EXPECT_EQ(g.script.transitionNo, kTransitionToMenu);
  EXPECT_FALSE(g.s.msgbx.visible);
  EXPECT_EQ(lit(s.t.host.capture(), 0, 0, 730, 543), 0) << "the ending has closed to black";
  ASSERT_TRUE(s.t.tickUntil([&] { return inMenu(g); }));
  EXPECT_EQ(playingPiece(s.t), "Menu.qzm");
}

// The staff item leads to the spoiler guard or to the roll (the transition into it).
void expectStaffItemRuns(Played& s, bool roll) {
  GameState& g = s.g();
  chooseItem(s, kMenuStaffRoll);
  ASSERT_TRUE(s.t.tickUntil([&] { return g.gameMode == kModeEvent || g.gameMode == kModeStaffRoll; }));
  if (!roll) {
    EXPECT_EQ(g.script.eventNo, kEventSpoilerGuard);
    ASSERT_TRUE(settle(s.t));
    EXPECT_EQ(shownRow(s.t.host.capture(), g, rowsOf(4)), 0);
    return;
  }
  ASSERT_EQ(g.gameMode, kModeStaffRoll);
  EXPECT_EQ(playingPiece(s.t), "staff.qzm");
}

const std::vector<Cue> kOpeningCues = {
    {0, kDark, kDark},
    {1, "outside.qzj", "office.qzm"},
    {2, "opening1.qzj", nullptr},
    {3, "opening2.qzj", nullptr},
    {5, "opening3.qzj", "uncle.qzm"},
    {7, nullptr, "fear.qzm"},
    {12, "outside.qzj", "outside.qzm"},
    {16, nullptr, "flight.qzm"},
    {17, "flight.qzj", nullptr},
    {19, kDark, nullptr},
    {20, "flight2.qzj", nullptr},
    {23, "palacefl1.qzj", "mountain.qzm"},
    {25, "palacefl2.qzj", "palacefl.qzm"},
};
// The opening's two sound effects, each played as its row shows.
const std::map<int, std::string> kOpeningEffects = {{15, "se\\starter.wav"}, {25, "se\\FootSteps2.wav"}};

const std::vector<Cue> kChallengeCues = {
    {0, kDark, kDark},
    {1, "palacein1.qzj", nullptr},
    {2, nullptr, "palace2.qzm"},
    {4, kDark, nullptr},
    {5, "palacetop1.qzj", "palacetop.qzm"},
    {8, "gambler1.qzj", "gambler.qzm"},
    {9, "gambler2.qzj", nullptr},
    {12, "gambler3.qzj", nullptr},
    {13, "gambler4.qzj", nullptr},
    {14, "gambler5.qzj", nullptr},
    {15, "gambler6.qzj", nullptr},
    {16, "gambler7.qzj", nullptr},
    {17, "gambler8.qzj", nullptr},
    {18, "gambler10.qzj", nullptr},
    {19, "gambler13.qzj", nullptr},
    {20, "gambler11.qzj", nullptr},
    {21, "gambler12.qzj", nullptr},
    {22, "gambler10.qzj", nullptr},
    {23, "gambler3.qzj", nullptr},
    {28, "gambler13.qzj", nullptr},
    {31, "gambler14.qzj", nullptr},
    {34, "gambler13.qzj", nullptr},
    {36, "gambler10.qzj", nullptr},
    {37, "gambler13.qzj", nullptr},
    {39, "gambler17.qzj", nullptr},
    {40, "gambler18.qzj", nullptr},
    {41, "gambler14.qzj", nullptr},
    {43, "gambler10.qzj", nullptr},
    {45, "gambler19.qzj", nullptr},
    {47, "gambler10.qzj", nullptr},
    {48, "gambler15.qzj", nullptr},
    {51, "gambler16.qzj", nullptr},
};

const std::vector<Cue> kAcceptCues = {
    {52, "gambler3.qzj", "gambler.qzm"}, {54, "gambler15.qzj", nullptr}, {59, "gambler2.qzj", nullptr},
    {61, "gambler15.qzj", nullptr},      {71, "gambler2.qzj", nullptr},
};

const std::vector<Cue> kForfeitCues = {
    {0, "gambler20.qzj", "gambler.qzm"}, {2, "gambler21.qzj", nullptr},      {4, "gambler22.qzj", nullptr},
    {6, "gambler10.qzj", nullptr},       {7, "gambler24.qzj", nullptr},      {8, "gambler25.qzj", nullptr},
    {9, "gambler10.qzj", nullptr},       {12, "gambler23.qzj", nullptr},     {14, "gambler10.qzj", nullptr},
    {15, "gambler23.qzj", nullptr},      {16, "palacefl4.qzj", "lose1.qzm"}, {18, "palacefl5.qzj", nullptr},
    {19, "palacefl6.qzj", nullptr},      {22, "palacefl7.qzj", nullptr},     {26, "palacefl8.qzj", nullptr},
    {29, "palacefl3.qzj", nullptr},      {30, "palacefl9.qzj", nullptr},     {31, "palacefl10.qzj", nullptr},
    {46, nullptr, "gameover.qzm"},
};

const std::vector<Cue> kDefeatCues = {
    {32, "gambler10.qzj", "fear.qzm"},   {33, "gambler24.qzj", nullptr},
    {34, "gambler25.qzj", nullptr},      {35, kDark, kDark},
    {36, "forfeiture.qzj", "lose2.qzm"}, {44, "forfeiture2.qzj", nullptr},
    {46, nullptr, "gameover.qzm"},
};

const std::vector<Cue> kShortVictoryCues = {
    {0, "gambler26.qzj", "gambler.qzm"}, {2, "gambler27.qzj", nullptr}, {15, "gambler28.qzj", nullptr},
    {20, "palacefl11.qzj", nullptr},     {49, nullptr, "clear.qzm"},
};

const std::vector<Cue> kLongVictoryCues = {
    {0, "gambler26.qzj", "gambler.qzm"}, {2, "gambler27.qzj", nullptr},   {3, "gambler28.qzj", nullptr},
    {5, "vault1.qzj", nullptr},          {6, "vault2.qzj", nullptr},      {8, "vault3.qzj", nullptr},
    {10, "vault4.qzj", nullptr},         {11, "vault5.qzj", nullptr},     {12, "vault6.qzj", nullptr},
    {22, "vault7.qzj", nullptr},         {26, "vault8.qzj", nullptr},     {29, "temple1.qzj", "temple_n.qzm"},
    {30, "temple2.qzj", nullptr},        {31, "temple3.qzj", nullptr},    {32, "final1.qzj", nullptr},
    {33, "final2.qzj", nullptr},         {34, "final3.qzj", nullptr},     {36, "final4.qzj", "reward.qzm"},
    {37, "final5.qzj", nullptr},         {38, "final4.qzj", nullptr},     {43, "palacefl12.qzj", kDark},
    {44, "palacefl13.qzj", nullptr},     {45, "palacefl14.qzj", nullptr}, {46, "palacefl11.qzj", "ending1.qzm"},
    {49, nullptr, "clear.qzm"},
};

}  // namespace

// The first time through: the opening, the challenge up to its choice (saved as seen), the
// duel taken under the standard rule and won, the short ending, and the game started again.
TEST(Story, FirstPlayFromTheMenuToTheShortVictoryAndAfterARestart) {
  Played s;
  TestGame& t = s.t;
  GameState& g = t.g();
  toMenu(s);
  chooseItem(s, kMenuStory);
  ASSERT_TRUE(t.tickUntil([&] { return g.gameMode == kModeEvent; }));
  ASSERT_EQ(g.script.eventNo, kEventOpening);
  s.effects();

  // The opening's first tick shows its first row at once; the menu's music has stopped.
  t.host.ticks(1);
  EXPECT_EQ(shownRow(t.host.capture(), g, rowsOf(0)), 0);
  EXPECT_EQ(playingPiece(t), "");
  const int lastOpeningRow = int(dialogue::scene(kSceneOpening).size()) - 1;
  const std::vector<int> opening = readEvent(s, 0, kOpeningCues, lastOpeningRow, &kOpeningEffects);
  EXPECT_EQ(opening, span(0, lastOpeningRow));

  // After its last row the picture closes and the challenge takes over, the palace's music
  // still playing for it to stop.
  t.key(VK_RETURN);
  ASSERT_TRUE(t.tickUntil([&] { return g.script.eventNo != kEventOpening; }));
  ASSERT_EQ(g.script.eventNo, kEventChallenge);
  EXPECT_EQ(g.gameMode, kModeEvent);
  EXPECT_EQ(g.script.scriptStep, 1);
  EXPECT_FALSE(g.s.msgbx.visible);
  EXPECT_EQ(lit(t.host.capture(), 0, 0, 730, 543), 0);
  EXPECT_EQ(playingPiece(t), "palacefl.qzm");

  // The challenge; the speed file learns that it was seen only once its choice is reached.
  const std::vector<int> challenge = readEvent(s, 1, kChallengeCues, 51);
  EXPECT_EQ(challenge, span(0, 51));
  EXPECT_EQ(t.folder.read("Speed"), kSpeedBefore);
  t.key(VK_RETURN);
  ASSERT_TRUE(t.tickUntil([&] { return g.gameMode != kModeEvent; }));
  ASSERT_TRUE(inList(g));
  EXPECT_EQ(g.settings.challengeSeen, kChallengeSeen);
  EXPECT_EQ(t.folder.read("Speed"), kSpeedChallengeSeen);
  EXPECT_EQ(g.menus.choiceCount, 2);
  EXPECT_EQ(g.menus.choiceLength, 5);
  EXPECT_EQ(g.menus.choiceFollowUp, kChoiceDuelOrForfeit);

  // The two choices in the message window over the master, the highlight five cells wide.
  s.effects();
  const Surface& msg = g.s.msgbx;
  const Surface first = t.host.capture();
  EXPECT_TRUE(msg.visible);
  EXPECT_EQ(likenessAboveMessages(first, pictureOf("gambler16.qzj")), 1.0);
  EXPECT_EQ(highlightedRow(first, msg, 5), 0);
  EXPECT_GT(litInRow(first, msg, 1, 32 * 4 - 1), 0) << "the second item";
  EXPECT_EQ(litInRow(first, msg, 2, msg.width() - 1), 0);
  EXPECT_EQ(litInRow(first, msg, 3, msg.width() - 1), 0);
  t.key(VK_UP);
  EXPECT_EQ(s.effects(), Effects{});
  EXPECT_EQ(shownArea(t.host.capture(), msg), shownArea(first, msg));
  t.key(VK_DOWN);
  EXPECT_EQ(s.effects(), Effects{kSelect});
  const Surface second = t.host.capture();
  EXPECT_EQ(highlightedRow(second, msg, 5), 1);
  EXPECT_EQ(badHighlightMove(first, second, msg, 0, 1, 5), 0);
  t.key(VK_DOWN);
  EXPECT_EQ(s.effects(), Effects{});
  EXPECT_EQ(shownArea(t.host.capture(), msg), shownArea(second, msg));
  t.key(VK_UP);
  EXPECT_EQ(s.effects(), Effects{kSelect});
  EXPECT_EQ(badHighlightMove(second, t.host.capture(), msg, 1, 0, 5), 0);

  // Taking the duel: the master's rules, then the rule screen over the stage.
  t.key(VK_RETURN);
  EXPECT_EQ(s.effects(), Effects{kDecision});
  ASSERT_EQ(g.gameMode, kModeEvent);
  ASSERT_EQ(g.script.eventNo, kEventAccept);
  const std::vector<int> rules = readEvent(s, 1, kAcceptCues);
  EXPECT_EQ(rules, span(52, 73));
  ASSERT_TRUE(inRules(g));
  EXPECT_EQ(g.menus.menuChoice, kMenuStory);
  EXPECT_EQ(g.menus.playerChar, (std::array{kCharBrother, kCharMaster}));
  EXPECT_TRUE(g.menus.vsComputer);
  EXPECT_FALSE(msg.visible);
  EXPECT_EQ(playingPiece(t), "C_Select.qzm");
  EXPECT_EQ(likeness(t.host.window.layer, pictureOf("stage1.qzj"), 0, 0, 730, 543), 1.0);
  for (const Surface* panel : g.ruleSurfaces) EXPECT_TRUE(panel->visible);

  // The duel under the standard rule; the brother never opens the skeleton, so the master
  // opens it in the end.
  EXPECT_EQ(g.menus.ruleSet, kRuleStandard);
  decideRuleOverTheStage(s);
  t.folder.write("Speed", kSpeedSentinel);
  const int winner = playBrother(s, false, [&] {
    const duel_testing::View v = duel_testing::look(g, t.host.capture());
    EXPECT_EQ(v.boxes, "A00/000");
    EXPECT_EQ(v.faces, "0-");
    EXPECT_EQ(v.judgement, '-');
    EXPECT_EQ(v.result, '-');
  });
  ASSERT_EQ(winner, 1);
  throughGameEnd(s, kEventVictory, '0');

  // The short ending, cut short at its last line by a key; nothing is saved.
  const std::vector<int> ending = readEvent(s, 3, kShortVictoryCues, 49);
  EXPECT_EQ(ending, span(0, 2) + span(13, 21) + span(49, 49));
  endTheLastWait(s, "clear.qzm", true);
  backToMenu(s);
  EXPECT_EQ(g.settings.gameCleared, kGameNotCleared);
  EXPECT_EQ(t.folder.read("Speed"), kSpeedSentinel);
  expectStaffItemRuns(s, false);
  ASSERT_TRUE(keysUntil(s, [&] { return inMenu(g); }));

  // From now on the story item offers where to start, in this run already.
  chooseItem(s, kMenuStory);
  ASSERT_TRUE(t.tickUntil([&] { return g.gameMode != kModeTransition; }));
  EXPECT_TRUE(inList(g));
  EXPECT_EQ(g.menus.choiceCount, 3);

  // Started again on what the challenge saved, the story item offers where to start.
  auto again = restartedWith(kSpeedChallengeSeen);
  toStartList(*again);
  const Surface list = again->t.host.capture();
  EXPECT_EQ(lit(list, 0, 0, 730, 396), 0);
  for (int row = 0; row < 3; ++row) EXPECT_GT(litInRow(list, again->g().s.msgbx, row, 32 * 14 - 1), 0) << row;
  EXPECT_EQ(highlightedRow(list, again->g().s.msgbx, 16), 0);
}

// The story-start list: each item, and the highlight that stays within the three.
TEST(Story, StartListLeadsToTheDuelTheChallengeOrTheOpening) {
  struct Case {
    int item;
    Running starts;  // what the decision starts
    Running after;   // what the game runs once the list has gone
    int scene;       // whose first row shows
  } cases[] = {{0, kTransitionStoryDuel, kScreenRules, -1},
               {1, kEventChallenge, kEventChallenge, 1},
               {2, kEventOpening, kEventOpening, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Played s(TestGameOptions{.challengeSeen = 1});
    GameState& g = s.g();
    // What an earlier duel from the menu left behind.
    g.menus.playerChar = {numbered<Character>(3), kCharSister};
    g.menus.vsComputer = false;
    toStartList(s);
    const Surface& msg = g.s.msgbx;
    Surface before = s.t.host.capture();
    for (int i = 0; i < c.item; ++i) {
      s.t.key(VK_DOWN);
      EXPECT_EQ(s.effects(), Effects{kSelect});
      const Surface after = s.t.host.capture();
      EXPECT_EQ(badHighlightMove(before, after, msg, i, i + 1, 16), 0);
      before = after;
    }
    // At the ends of the list, and sideways anywhere, nothing moves.
    std::vector<int> still = {VK_LEFT, VK_RIGHT};
    if (c.item != 1) still.push_back(c.item == 0 ? VK_UP : VK_DOWN);
    for (int key : still) {
      s.t.key(key);
      EXPECT_EQ(s.effects(), Effects{}) << key;
      EXPECT_EQ(shownArea(s.t.host.capture(), msg), shownArea(before, msg)) << key;
      EXPECT_EQ(g.menus.choiceCursor, c.item) << key;
    }

    s.t.key(VK_RETURN);
    EXPECT_EQ(s.effects(), Effects{kDecision});
    // The decision starts what the item names at its first step, the key spent; only the
    // duel item takes the window away.
    EXPECT_EQ(running(g), c.starts);
    EXPECT_EQ(g.script.scriptStep, 1);
    EXPECT_EQ(g.keyState, kKeyNone);
    EXPECT_EQ(msg.visible, c.item != 0);
    ASSERT_TRUE(s.t.tickUntil([&] { return running(g) == c.after; }));
    if (c.item == 0) {
      EXPECT_EQ(g.selectScreen, kScreenRules);
      EXPECT_FALSE(msg.visible);
      EXPECT_EQ(g.menus.menuChoice, kMenuStory);
      EXPECT_EQ(g.menus.playerChar, (std::array{kCharBrother, kCharMaster}));
      EXPECT_TRUE(g.menus.vsComputer);
      EXPECT_EQ(playingPiece(s.t), "C_Select.qzm");
      EXPECT_EQ(g.musicRepeat, kLoop);
      const Surface shot = s.t.host.capture();
      EXPECT_EQ(likeness(s.t.host.window.layer, pictureOf("stage1.qzj"), 0, 0, 730, 543), 1.0);
      // Both rule panels, the standard rule's highlighted.
      EXPECT_TRUE(duel_testing::showsCell(shot, *g.ruleSurfaces[0], g.s.R_SelectM, 0, 0, true));
      EXPECT_TRUE(duel_testing::showsCell(shot, *g.ruleSurfaces[1], g.s.R_SelectM, 256, 0));
      EXPECT_EQ(g.menus.ruleSet, kRuleStandard);
    } else {
      ASSERT_TRUE(settle(s.t));
      const Surface shot = s.t.host.capture();
      EXPECT_EQ(shownRow(shot, g, rowsOf(c.scene)), 0);
      EXPECT_EQ(lit(shot, 0, 0, 730, 396), 0) << "the first row stands on black";
      EXPECT_EQ(playingPiece(s.t), "");
    }
  }
}

// The challenge seen again through the list, then the forfeit to its game-over line, which
// gives way to a key or, without one, to the end of its music.
TEST(Story, ForfeitEndsAtGameOverAndReturnsToTheMenu) {
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "by a key" : "by the end of the music");
    Played s(TestGameOptions{.challengeSeen = 1});
    TestGame& t = s.t;
    GameState& g = t.g();
    toStartList(s);
    chooseListItem(s, 1);
    ASSERT_TRUE(t.tickUntil([&] { return g.gameMode == kModeEvent; }));
    ASSERT_EQ(g.script.eventNo, kEventChallenge);
    // Already seen: reaching the choice again writes nothing.
    t.folder.write("Speed", kSpeedSentinel);
    ASSERT_TRUE(keysUntil(s, [&] { return inList(g); }));
    EXPECT_EQ(t.folder.read("Speed"), kSpeedSentinel);
    EXPECT_EQ(g.menus.choiceCount, 2);
    EXPECT_EQ(g.menus.choiceLength, 5);

    s.effects();
    chooseListItem(s, 1);
    EXPECT_EQ(s.effects(), (Effects{kSelect, kDecision}));
    ASSERT_EQ(g.gameMode, kModeEvent);
    ASSERT_EQ(g.script.eventNo, kEventForfeit);
    const std::vector<int> rows = readEvent(s, 2, kForfeitCues, 46);
    EXPECT_EQ(rows, span(0, 31) + span(46, 46));
    endTheLastWait(s, "gameover.qzm", byKey);
    backToMenu(s);
    EXPECT_EQ(t.folder.read("Speed"), kSpeedSentinel);
  }
}

// Lost: the brother opens the skeleton. The defeat ending, ended by its music; nothing saved.
TEST(Story, DefeatEndingAfterALostDuel) {
  auto s = storyDuelWon(kRuleStandard, 2);
  ASSERT_TRUE(s);
  GameState& g = s->g();
  s->t.folder.write("Speed", kSpeedSentinel);
  throughGameEnd(*s, kEventDefeat, '2');
  const std::vector<int> rows = readEvent(*s, 2, kDefeatCues, 46);
  EXPECT_EQ(rows, span(32, 46));
  endTheLastWait(*s, "gameover.qzm", false);
  backToMenu(*s);
  EXPECT_EQ(s->t.folder.read("Speed"), kSpeedSentinel);
  EXPECT_EQ(g.settings.gameCleared, kGameNotCleared);
}

// Won under the double rule: the long ending saves the cleared game, the first time only,
// and runs the staff roll; started again, the staff item plays the roll.
TEST(Story, LongVictoryUnderTheDoubleRuleClearsTheGame) {
  for (const int clearedBefore : {0, 1}) {
    SCOPED_TRACE(clearedBefore ? "cleared before" : "first clear");
    auto s = storyDuelWon(kRuleDouble, 1, clearedBefore);
    ASSERT_TRUE(s);
    TestGame& t = s->t;
    GameState& g = t.g();
    const std::string speedBefore = clearedBefore ? kSpeedSentinel : kSpeedChallengeSeen;
    t.folder.write("Speed", speedBefore);
    throughGameEnd(*s, kEventVictory, '0');
    const std::vector<int> rows = readEvent(*s, 3, kLongVictoryCues, 49);
    EXPECT_EQ(rows, span(0, 12) + span(22, 49));
    EXPECT_EQ(t.folder.read("Speed"), speedBefore);
    endTheLastWait(*s, "clear.qzm", false);

    // The window goes, the picture closes, the flag is saved, the roll's transition starts.
    ASSERT_TRUE(t.tickUntil([&] { return g.gameMode == kModeTransition; }));
    EXPECT_EQ(g.script.transitionNo, kTransitionToStaffRoll);
    EXPECT_FALSE(g.s.msgbx.visible);
    EXPECT_EQ(lit(t.host.capture(), 0, 0, 730, 543), 0);
    EXPECT_EQ(g.settings.gameCleared, kGameCleared);
    EXPECT_EQ(t.folder.read("Speed"), clearedBefore ? kSpeedSentinel : kSpeedCleared);
    ASSERT_TRUE(t.tickUntil([&] { return g.gameMode == kModeStaffRoll; }));
    EXPECT_EQ(playingPiece(t), "staff.qzm");
    EXPECT_EQ(g.musicRepeat, kPlayOnce);
    EXPECT_EQ(likeness(t.host.capture(), pictureOf("night1.qzj"), 0, 0, 730, 543), 1.0);
    t.host.ticks(33 * 3);
    EXPECT_EQ(g.script.staffLineIndex, 3);
    EXPECT_LT(likeness(t.host.capture(), pictureOf("night1.qzj"), 0, 0, 730, 543), 1.0) << "the title rises";
    if (clearedBefore) continue;

    auto again = restartedWith(t.folder.read("Speed"));
    toMenu(*again);
    expectStaffItemRuns(*again, true);
  }
}

// The narration over the black screen stays in the window, frame by frame, while the next
// picture opens behind it.
TEST(Story, NarrationOverTheBlackScreenStaysWhileTheNextPictureOpens) {
  const auto& rows = rowsOf(0);
  Played p;
  toMenu(p);
  TestGame& t = p.t;
  GameState& g = t.g();
  chooseItem(p, kMenuStory);
  ASSERT_TRUE(t.tickUntil([&] { return g.script.eventNo == kEventOpening && g.gameMode == kModeEvent; }));
  t.host.ticks(1);
  for (int row = 0; row < 19; ++row) {
    ASSERT_TRUE(settle(t)) << row;
    t.key(VK_RETURN);
  }
  ASSERT_TRUE(settle(t));
  ASSERT_EQ(shownRow(t.host.capture(), g, rows), 19);
  ASSERT_EQ(lit(t.host.window.layer, 0, 0, 730, 543), 0);

  t.key(VK_RETURN);
  int opening = 0, before = 0;
  while (rowInWindow(g, rows) == 19) {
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
  EXPECT_EQ(likenessAboveMessages(shot, pictureOf("flight2.qzj")), 1.0);
}

// With a key pressed on every tick, each press passes one wait only: every row of each
// event still shows, in order, and every picture has opened whole before its row.
TEST(Story, AKeyOnEveryTickPassesOneWaitAtATime) {
  struct Case {
    EventNo event;
    Rule ruleSet;
    int scene;
    const std::vector<Cue>* cues;
    std::vector<int> rows;
    Running leadsTo;  // what runs once the event is over
  } cases[] = {
      {kEventOpening, kRuleStandard, 0, &kOpeningCues, span(0, 32), kEventChallenge},
      {kEventChallenge, kRuleStandard, 1, &kChallengeCues, span(0, 51), kScreenChoices},
      {kEventAccept, kRuleStandard, 1, &kAcceptCues, span(52, 73), kScreenRules},
      {kEventForfeit, kRuleStandard, 2, &kForfeitCues, span(0, 31) + span(46, 46), kTransitionToMenu},
      {kEventDefeat, kRuleStandard, 2, &kDefeatCues, span(32, 46), kTransitionToMenu},
      {kEventVictory, kRuleStandard, 3, &kShortVictoryCues, span(0, 2) + span(13, 21) + span(49, 49),
       kTransitionToMenu},
      {kEventVictory, kRuleDouble, 3, &kLongVictoryCues, span(0, 12) + span(22, 49), kTransitionToStaffRoll},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "event " << c.event << ", rule " << c.ruleSet);
    Played p;
    TestGame& t = p.t;
    GameState& g = t.g();
    grpl2(g, "");
    midistop(g);
    // Taking the duel and the forfeit come after the challenge, whose music plays on.
    if (c.event == kEventAccept || c.event == kEventForfeit) Midiplay(g, "midi\\gambler.qzm", kLoop);
    // Taking the duel sets up the story duel over whatever an earlier duel left behind.
    if (c.event == kEventAccept) {
      g.menus.menuChoice = kMenuVsComputer;
      g.menus.playerChar = {kCharSister, kCharBrother};
      g.menus.vsComputer = false;
    }
    g.menus.ruleSet = c.ruleSet;
    総合(g, kModeIdle);
    evttr(g, c.event);
    std::vector<int> rows;
    const char* wantPicture = nullptr;
    const char* wantPiece = nullptr;
    for (int tick = 0; tick < 20000 && g.gameMode == kModeEvent && g.script.eventNo == c.event; ++tick) {
      t.key(VK_RETURN);
      const Surface shot = t.host.capture();
      const int row = shownRow(shot, g, rowsOf(c.scene));
      if (row < 0 || (!rows.empty() && rows.back() == row)) continue;
      rows.push_back(row);
      expectCued(t, shot, row, *c.cues, wantPicture, wantPiece);
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(running(g), c.leadsTo);
    if (c.event == kEventAccept) {
      EXPECT_EQ(g.menus.menuChoice, kMenuStory);
      EXPECT_EQ(g.menus.playerChar, (std::array{kCharBrother, kCharMaster}));
      EXPECT_TRUE(g.menus.vsComputer);
    }
  }
}
