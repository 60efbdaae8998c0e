// The step engine: how each ending moves the counter, jumps and labels, what stands still,
// the waits, and an effect started over the message window's closing box.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "frame/frame.h"
#include "platform/audio/media_recording.h"
#include "scenario/scenario.h"
#include "scenario/steps.h"
#include "scenario_view.h"
#include "support/pictures.h"

using namespace scenario_testing;
using namespace steps;
using platform::TimerId;
using testing_support::TestGameOptions;

namespace {

const EventNo kTinyEvent = EventNo(77);  // a number no story event uses
constexpr Pixel kRed = platform::rgb(255, 0, 0);
constexpr Pixel kBlue = platform::rgb(0, 0, 255);

// The test's own pictures live outside the game's picture folder.
void redAtOnce(GameState& g) { grpl2(g, "test\\red.png"); }
// grpl2's red picture shows within the step's tick, as the test below checks; blueUnseen's picture
// comes into view only through an opening effect started after it.
void blueUnseen(GameState& g) { grpl(g, "test\\blue.png"); }

// A game whose timer runs `steps` as story event kTinyEvent; every other tick is the game's own.
struct TinyEventGame {
  // Forwards every host call to the game unchanged, except for the one timer case below.
  struct Wiring : platform::Handlers {
    Game* game = nullptr;
    const Sequence* steps = nullptr;
    void load() override { game->load(); }
    void keyDown(int k) override { game->keyDown(k); }
    void keyRepeat(int k) override { game->keyRepeat(k); }
    void keyUp(int k) override { game->keyUp(k); }
    void pointerMove(int x, int y) override { game->pointerMove(x, y); }
    void pointerDown(int x, int y) override { game->pointerDown(x, y); }
    void pointerUp(int x, int y) override { game->pointerUp(x, y); }
    void wheel(int n) override { game->wheel(n); }
    void paint() override { game->paint(); }
    void unload() override { game->unload(); }
    void timer(TimerId id) override {
      GameState& g = game->state;
      // Only a total tick while event kTinyEvent runs goes to the test's table; other timers,
      // other modes and other events keep the game's own handling, so a hand-over to idle stops
      // the table.
      if (id == TimerId::total && g.gameMode == kModeEvent && g.script.eventNo == kTinyEvent)
        run(g, *steps);
      else
        game->timer(id);
    }
  };

  // Speed class 2 unless a case asks for another; a media given here is handed to the test game.
  explicit TinyEventGame(const Sequence& steps, int speedClass = 2, std::unique_ptr<platform::Media> media = nullptr)
      : t(TestGameOptions{.speedClass = speedClass, .start = false, .media = std::move(media)}) {
    wiring.game = &t.game;
    wiring.steps = &steps;
    // Both pictures are 800 by 544, wide enough to cover the 731 by 544 window layer that the
    // pixel counts below measure.
    testing_support::writePicture(t.folder.path() / "test" / "red.png", 800, 544, kRed);
    testing_support::writePicture(t.folder.path() / "test" / "blue.png", 800, 544, kBlue);
    // Starting through the wiring rather than the game puts the override into the host's path for
    // every later call.
    t.host.start(wiring);
    // Idling first drops the notice that start-up began; evttr then sets event mode with
    // kTinyEvent at step 1, the state the timer override waits for.
    総合(t.g(), kModeIdle);  // the notice screen that start-up began is not wanted here
    evttr(t.g(), kTinyEvent);
  }
  GameState& g() { return t.g(); }

  // Declared before wiring, so it is built by the initializer list before the constructor body
  // points wiring at its game.
  TestGame t;
  Wiring wiring;
};

// File-scope counters let the capture-free callbacks report; each test that reads one sets it to 0
// after building its game.
int handOvers = 0;
void countHandOver(GameState&) { ++handOvers; }
int keysHeard = 0;
void countKeyHeard(GameState&) { ++keysHeard; }

// The first of `limit` ticks after which the counter has left step 1; 0 when none.
int ticksToLeaveStepOne(TinyEventGame& e, int pressBeforeTick, int limit) {
  for (int tick = 1; tick <= limit; ++tick) {
    // The key goes down just before the tick numbered pressBeforeTick, so 1 means a key already
    // pending when the wait's first tick runs; 0 never matches and presses nothing.
    if (tick == pressBeforeTick) e.t.host.press(platform::VK_RETURN);
    e.t.host.ticks(1);
    if (e.g().script.scriptStep != 1) return tick;
  }
  return 0;
}

}  // namespace

TEST(StepEngine, EachEndingMovesTheCounterItsWay) {
  // One step a tick: actions then ending. A jump takes its own tick and lands on the label;
  // a hand-over idles the game and leaves the counter to whoever takes over.
  const Sequence s("tiny", {
                               act({showWindow(), row(kSceneOpening, 1)}),
                               jump("there"),
                               act({row(kSceneOpening, 2)}),  // skipped
                               named("there", act({row(kSceneOpening, 3)})),
                               custom([](GameState&) { return jumpTo("end"); }, {"end"}),
                               act({row(kSceneOpening, 4)}),  // skipped
                               named("end", handOver(countHandOver)),
                           });
  TinyEventGame e(s);
  const auto shown = messageRows(kSceneOpening, 5);
  handOvers = 0;
  const struct {
    int step;
    int row;
  } want[] = {{2, 1}, {4, 1}, {5, 3}, {7, 3}};
  for (const auto& w : want) {
    e.t.host.ticks(1);
    EXPECT_EQ(e.g().script.scriptStep, w.step);
    EXPECT_EQ(shownRow(e.t.host.capture(), e.g(), shown), w.row) << "at step " << w.step;
  }
  // The fifth tick runs the hand-over, which idles the game and leaves the counter on 7.
  e.t.host.ticks(1);
  EXPECT_EQ(handOvers, 1);
  EXPECT_EQ(e.g().gameMode, kModeIdle);
  EXPECT_EQ(e.g().script.scriptStep, 7);
  e.t.host.ticks(10);
  // In idle mode the timer override passes ticks to the game, so the table does not run again.
  EXPECT_EQ(handOvers, 1) << "idle: the table runs no more";
}

TEST(StepEngine, ActionsOfOneStepHappenTogetherInOrder) {
  const Sequence s("tiny", {act({call(redAtOnce), showWindow(), row(kSceneOpening, 1)})});
  TinyEventGame e(s);
  e.t.host.ticks(1);
  EXPECT_EQ(e.g().script.scriptStep, 2);
  const Surface shot = e.t.host.capture();
  // 731 by 397 pixels: the full layer width down to y 396, just above the message window, which
  // starts at y 397.
  EXPECT_EQ(testing_support::countPixels(shot, 0, 0, 730, 396, kRed), 731 * 397);
  EXPECT_EQ(shownRow(shot, e.g(), messageRows(kSceneOpening, 2)), 1);
  // Step 2 is past the table's end: from here on the event stands still.
  e.t.host.ticks(20);
  EXPECT_EQ(e.g().script.scriptStep, 2);
}

TEST(StepEngine, TablesRefuseALabelGivenTwiceAndAJumpToNoLabel) {
  const auto build = [](std::initializer_list<Block> blocks) -> std::string {
    try {
      // Tables are checked as they are built: a bad label or jump throws std::logic_error, whose
      // text build returns, or "" when the table is accepted.
      Sequence("tiny", blocks);
    } catch (const std::logic_error& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_EQ(build({named("a", waitKey()), named("a", waitKey())}), "tiny: label \"a\" is given twice");
  EXPECT_EQ(build({waitKey(), jump("nowhere")}), "tiny: a jump to \"nowhere\", which no step is named");
  // The labels a custom step lists are checked even when its function never returns a jump.
  EXPECT_EQ(build({custom([](GameState&) { return kNext; }, {"elsewhere"})}),
            "tiny: a jump to \"elsewhere\", which no step is named");
  EXPECT_EQ(build({byRule(waitKey(), jump("elsewhere"))}), "tiny: a jump to \"elsewhere\", which no step is named");
  EXPECT_EQ(build({byRule(byRule(waitKey(), waitKey()), waitKey())}), "tiny: a rule step inside a rule step");
  // A jump back to an earlier label is accepted, inside a rule step too.
  EXPECT_EQ(build({named("a", waitKey()), jump("a")}), "");
  EXPECT_EQ(build({named("a", waitKey()), byRule(waitKey(), jump("a"))}), "");
  // Every table of the game holds together.
  for (const Sequence* table : allSequences()) EXPECT_FALSE(table->steps().empty()) << table->name();
}

TEST(StepEngine, CountersOutsideATableStandStill) {
  struct Case {
    GameMode mode;
    int number;
    int label;
  };
  std::vector<Case> cases;
  for (int event = 1; event <= 9; ++event) {
    // Events 1 to 9 and transitions 1 to 8 all have tables, since their step counts are read
    // without a null check; labels 0, -1 and one past the last step lie outside each.
    const int past = int(eventSteps(EventNo(event))->steps().size()) + 1;
    for (int label : {0, -1, past}) cases.push_back({kModeEvent, event, label});
  }
  for (int transition = 1; transition <= 8; ++transition) {
    const int past = int(transitionSteps(TransitionNo(transition))->steps().size()) + 1;
    for (int label : {0, -1, past}) cases.push_back({kModeTransition, transition, label});
  }

  for (const Case& c : cases) {
    // The TestGame owns the media through the unique_ptr; the raw pointer only reads its records
    // while t lives.
    auto* media = new platform::RecordingMedia;
    TestGame t(TestGameOptions{.media = std::unique_ptr<platform::Media>(media)});
    GameState& g = t.g();
    if (c.mode == kModeEvent)
      evttr(g, EventNo(c.number));
    else
      evttr2(g, TransitionNo(c.number));
    g.script.scriptStep = c.label;
    t.host.press(platform::VK_RETURN);  // a pending key is not taken either
    // Records are cleared after evttr, so only what the 30 ticks send counts.
    media->clearRecords();
    const auto generation = t.host.window.generation();
    t.host.ticks(30);
    const std::string what = (c.mode == kModeEvent ? "event " : "transition ") + std::to_string(c.number) + " label " +
                             std::to_string(c.label);
    // A counter off the table runs nothing: it keeps its value and mode, leaves the pending Return
    // untaken, redraws no window and sends no sound.
    EXPECT_EQ(g.script.scriptStep, c.label) << what;
    EXPECT_EQ(g.gameMode, c.mode) << what;
    EXPECT_EQ(g.keyState, kKeyReturn) << what;
    EXPECT_EQ(t.host.window.generation(), generation) << what;
    EXPECT_TRUE(media->sent().empty() && media->effects().empty()) << what;
  }
}

TEST(StepEngine, NumbersWithoutATableDoNothing) {
  struct Case {
    GameMode mode;
    int number;
  } cases[] = {{kModeEvent, 0},      {kModeEvent, 10},     {kModeEvent, -1},      {kModeEvent, 100},
               {kModeTransition, 0}, {kModeTransition, 9}, {kModeTransition, -1}, {kModeTransition, 100}};
  // Each number lies just outside the 1 to 9 events or 1 to 8 transitions used above, or far
  // beyond; evttr still sets the counter to 1 and the mode.
  for (const Case& c : cases) {
    auto* media = new platform::RecordingMedia;
    TestGame t(TestGameOptions{.media = std::unique_ptr<platform::Media>(media)});
    GameState& g = t.g();
    if (c.mode == kModeEvent)
      evttr(g, EventNo(c.number));
    else
      evttr2(g, TransitionNo(c.number));
    media->clearRecords();
    t.host.press(platform::VK_RETURN);
    const auto generation = t.host.window.generation();
    t.host.ticks(30);
    const std::string what = (c.mode == kModeEvent ? "event " : "transition ") + std::to_string(c.number);
    EXPECT_EQ(g.script.scriptStep, 1) << what;
    EXPECT_EQ(g.gameMode, c.mode) << what;
    EXPECT_EQ(g.keyState, kKeyReturn) << what;
    EXPECT_EQ(t.host.window.generation(), generation) << what;
    EXPECT_TRUE(media->sent().empty() && media->effects().empty()) << what;
  }
}

TEST(StepEngine, KeyWaitTakesOneKeyPerStep) {
  const Sequence s("tiny", {waitKey(), waitKey(), waitKey()});
  TinyEventGame e(s);
  e.t.host.ticks(50);
  EXPECT_EQ(e.g().script.scriptStep, 1) << "no key, no step";
  // A key held down counts once: the wait takes it.
  e.t.host.press(platform::VK_RETURN);
  e.t.host.ticks(1);
  EXPECT_EQ(e.g().script.scriptStep, 2);
  // Taking the key clears keyState, which is why the held key does not move the next wait.
  EXPECT_EQ(e.g().keyState, kKeyNone);
  e.t.host.ticks(10);
  EXPECT_EQ(e.g().script.scriptStep, 2) << "the held key is not seen again";
  e.t.host.release(platform::VK_RETURN);
  // Any key will do, Shift included.
  e.t.key(platform::VK_SHIFT);
  EXPECT_EQ(e.g().script.scriptStep, 3);
}

TEST(StepEngine, EffectWaitOpensThePictureThenGoesOnAtTheUsualPace) {
  struct Case {
    int speedClass;
    int effectInterval;  // the game timer's asked interval while the box opens
  } cases[] = {{0, 1}, {1, 1}, {2, 10}};
  const Sequence s("tiny", {act({call(blueUnseen), call([](GameState& g) { 画面エフェクト初期(g, kEffectOpen); })}),
                            effect(), waitKey()});
  // The interval asked for during the effect matches the effectInterval table, 1, 1 and 10 for
  // speed classes 0, 1 and 2, and goes back to kTickMs once the effect ends.
  for (const Case& c : cases) {
    TinyEventGame e(s, c.speedClass);
    e.t.host.ticks(1);
    ASSERT_EQ(e.g().script.scriptStep, 2);
    EXPECT_EQ(e.t.host.timers.interval(TimerId::total), c.effectInterval) << c.speedClass;
    // Each frame shows more of the picture, a box around the middle, until all of it shows.
    int before = 0, frames = 0;
    for (;;) {
      e.t.host.ticks(1);
      const Surface shot = e.t.host.capture();
      const int blue = testing_support::countPixels(shot, 0, 0, 730, 543, kBlue);
      EXPECT_EQ(blue + testing_support::countPixels(shot, 0, 0, 730, 543, kBlack), 731 * 544);
      ++frames;
      // Guards against an effect that never finishes.
      ASSERT_LT(frames, 200);
      if (e.g().script.scriptStep != 2) {
        EXPECT_EQ(blue, before) << "the tick that goes on draws nothing new";
        break;
      }
      EXPECT_GT(blue, before) << c.speedClass << " frame " << frames;
      // (365, 271) is the middle of the 731 by 544 layer, so it turns blue from the first frame
      // on.
      EXPECT_EQ(shot.at(365, 271), kBlue) << "the box grows from the middle";
      before = blue;
      EXPECT_EQ(e.t.host.timers.interval(TimerId::total), c.effectInterval);
    }
    EXPECT_EQ(before, 731 * 544) << "the last frame shows the whole picture";
    EXPECT_EQ(e.g().script.scriptStep, 3);
    EXPECT_EQ(e.t.host.timers.interval(TimerId::total), kTickMs) << c.speedClass;
  }
}

TEST(StepEngine, KeyOrMusicWaitGoesOnAtAKeyOrWhenAPiecePlayedOnceEnds) {
  struct Case {
    const char* name;
    MusicRepeat repeat;
    bool pressKey;
    bool advances;
  } cases[] = {
      {"the piece ends", kPlayOnce, false, true},
      {"a key", kPlayOnce, true, true},
      {"a key over a looping piece", kLoop, true, true},
      {"a looping piece comes round again", kLoop, false, false},
  };
  // A key moves the wait on whatever the piece's repeat; the piece ending does so only when played
  // once, since a looping piece starting over is not an end.
  for (const Case& c : cases) {
    auto* media = new platform::RecordingMedia;
    const Sequence s("tiny", {act({playMusic("staff.qzm", c.repeat)}), keyOrMusicEnd(), waitKey()});
    TinyEventGame e(s, 2, std::unique_ptr<platform::Media>(media));
    // 100 ticks with no key and the piece still going show the wait holding at step 2.
    e.t.host.ticks(100);
    ASSERT_EQ(e.g().script.scriptStep, 2) << c.name;
    ASSERT_EQ(playingPiece(e.t), "staff.qzm") << c.name;
    if (c.pressKey)
      e.t.host.press(platform::VK_RIGHT);
    else
      media->endPiece();
    e.t.host.ticks(2);
    EXPECT_EQ(e.g().script.scriptStep, c.advances ? 3 : 2) << c.name;
    EXPECT_EQ(e.g().keyState, kKeyNone) << c.name;
    if (c.advances) {
      EXPECT_FALSE(e.g().musicPlaying) << c.name;
      EXPECT_FALSE(media->piecePlaying()) << c.name;
      // Moving on stops the piece and leaves no temporary MIDI file behind.
      EXPECT_FALSE(e.t.folder.exists("midi/temporal.mid")) << c.name;
    } else {
      EXPECT_EQ(playingPiece(e.t), "staff.qzm") << c.name;
      EXPECT_TRUE(media->piecePlaying()) << c.name;
    }
  }
}

TEST(StepEngine, HidingTheWindowAndOpeningAPictureInOneStepRunsTheOpeningBox) {
  const Sequence s(
      "tiny", {act({call(redAtOnce), showWindow(), row(kSceneOpening, 1)}),
               act({hideWindow(), call(blueUnseen), call([](GameState& g) { 画面エフェクト初期(g, kEffectOpen); })}),
               effect(), waitKey()});
  TinyEventGame e(s);
  // Tick 1 runs step 1 and tick 2 runs the hide-and-open step, so step 3, the effect wait, is
  // next.
  e.t.host.ticks(2);
  ASSERT_EQ(e.g().script.scriptStep, 3);
  EXPECT_FALSE(e.g().s.msgbx.visible);
  e.t.host.ticks(1);
  // The old picture is gone at once, and a closing box would show nearly all of the new one.
  Surface shot = e.t.host.capture();
  EXPECT_EQ(testing_support::countPixels(shot, 0, 0, 730, 543, kRed), 0);
  const int blue = testing_support::countPixels(shot, 0, 0, 730, 543, kBlue);
  EXPECT_GT(blue, 0);
  // One tick into the effect, the red is already gone and the blue shows only as a small box,
  // under a tenth of the layer.
  EXPECT_LT(blue, 731 * 544 / 10) << "a small box in the middle";
  ASSERT_TRUE(e.t.tickUntil([&] { return e.g().script.scriptStep == 4; }, 200));
  shot = e.t.host.capture();
  EXPECT_EQ(testing_support::countPixels(shot, 0, 0, 730, 543, kBlue), 731 * 544);
}

TEST(StepEngine, EachPieceStartNamesTheTablesNextPieceAhead) {
  // The media hears of the next piece while the one before it plays: at the table's first
  // step and at every step that starts a piece, whatever lies between.
  auto* media = new platform::RecordingMedia;
  const Sequence s("tiny",
                   {act({showWindow(), row(kSceneOpening, 1)}), waitKey(), act({playMusic("title.qzm")}), waitKey(),
                    act({row(kSceneOpening, 2)}), waitKey(), act({changeMusic("staff.qzm"), row(kSceneOpening, 3)}),
                    waitKey(), act({changeMusic("duel.qzm")}), waitKey()});
  TinyEventGame e(s, 2, std::unique_ptr<platform::Media>(media));
  using Names = std::vector<std::string>;
  const struct {
    int step;
    Names prepared;
  } want[] = {
      {2, {"midi\\title.qzm"}},
      {4, {"midi\\title.qzm", "midi\\staff.qzm"}},
      {6, {"midi\\title.qzm", "midi\\staff.qzm"}},
      {8, {"midi\\title.qzm", "midi\\staff.qzm", "midi\\duel.qzm"}},
      {10, {"midi\\title.qzm", "midi\\staff.qzm", "midi\\duel.qzm"}},
  };
  // The media is told of each piece one ahead: title at the first step, staff when title starts at
  // step 3, duel when staff starts at step 7; steps 4 to 6 add nothing.
  for (const auto& w : want) {
    while (e.g().script.scriptStep < w.step) {
      // Key-wait steps are passed with a Return, every other step with a tick.
      if (s.at(e.g().script.scriptStep)->ending == Ending::waitKey)
        e.t.key(platform::VK_RETURN);
      else
        e.t.host.ticks(1);
    }
    ASSERT_EQ(e.g().script.scriptStep, w.step);
    EXPECT_EQ(media->prepared(), w.prepared) << "at step " << w.step;
  }
  EXPECT_EQ(playingPiece(e.t), "duel.qzm");
}

TEST(StepEngine, KeyOrTicksGoesOnAtAKeyItHearsOrAtItsTick) {
  struct Case {
    const char* name;
    int ticks;
    int listenEvery;
    bool takesKey;
    int pressBeforeTick;  // 0: no key
    int leavesAtTick;     // 0: still waiting after 300 ticks
  } cases[] = {
      {"no key: on at its tick, counted from 0", 4, 1, true, 0, 5},
      {"a key pending as it begins", 4, 1, true, 1, 1},
      {"a key at its last tick is heard", 4, 1, true, 5, 5},
      {"a key left pending", 4, 1, false, 2, 2},
      {"a key between two listening ticks waits for the next", 100, 2, false, 2, 3},
      {"a key on a listening tick", 100, 2, false, 3, 3},
      {"every other tick, no key: five seconds", 100, 2, false, 0, 101},
      {"no count: only a key", 0, 1, true, 250, 250},
      {"no count, no key", 0, 2, true, 0, 0},
  };
  // A count of n leaves on tick n + 1, since the clock starts at 0: 4 leaves at tick 5 and 100 at
  // 101. With listenEvery 2 only odd ticks listen, so a key before tick 2 is heard on tick 3; a
  // count of 0 waits for a key alone.
  for (const Case& c : cases) {
    const Sequence s(
        "tiny",
        {keyOrTicks(c.ticks, {.listenEvery = c.listenEvery, .takesKey = c.takesKey, .onKey = {call(countKeyHeard)}}),
         named("end", jump("end"))});
    TinyEventGame e(s);
    keysHeard = 0;
    EXPECT_EQ(ticksToLeaveStepOne(e, c.pressBeforeTick, 300), c.leavesAtTick) << c.name;
    // A key is heard only when pressed and the step was left; with takesKey false it stays
    // pending, so keyState is then still set.
    const bool heard = c.pressBeforeTick != 0 && c.leavesAtTick != 0;
    EXPECT_EQ(keysHeard, heard ? 1 : 0) << c.name << ": the key's actions, once at the key";
    EXPECT_EQ(e.g().keyState != kKeyNone, c.pressBeforeTick != 0 && !(heard && c.takesKey)) << c.name;
    if (c.leavesAtTick) {
      EXPECT_EQ(e.g().script.stepTicks, 0) << c.name << ": the clock is back at 0 for the next";
    }
  }
}

TEST(StepEngine, EachKeyOrTicksWaitCountsFromItsOwnFirstTick) {
  const Sequence s("tiny", {keyOrTicks(3), keyOrTicks(3), named("end", jump("end"))});
  TinyEventGame e(s);
  // Each wait of 3 takes 4 ticks: the first leaves at tick 4, and the second, started at tick 5,
  // leaves at tick 8.
  e.t.host.ticks(4);
  EXPECT_EQ(e.g().script.scriptStep, 2);
  e.t.host.ticks(3);
  EXPECT_EQ(e.g().script.scriptStep, 2);
  e.t.host.ticks(1);
  EXPECT_EQ(e.g().script.scriptStep, 3);
  // A table started over in the middle of a wait starts its clock over too.
  evttr(e.g(), kTinyEvent);
  e.t.host.ticks(2);
  evttr(e.g(), kTinyEvent);
  e.t.host.ticks(3);
  EXPECT_EQ(e.g().script.scriptStep, 1);
  e.t.host.ticks(1);
  EXPECT_EQ(e.g().script.scriptStep, 2);
}

TEST(StepEngine, ARuleStepDoesTheStepOfTheDuelsRuleInItsPlace) {
  const Sequence s("tiny",
                   {act({showWindow(), row(kSceneOpening, 1)}), byRule(act({row(kSceneOpening, 2)}), jump("double")),
                    waitKey(), named("double", act({row(kSceneOpening, 3)})), waitKey()});
  struct Case {
    Rule rule;
    int stepAfter2, rowAfter2;  // after the rule step's tick: its row in the same tick
    int stepAfter3, rowAfter3;  // the jump's tick of its own
  } cases[] = {{kRuleStandard, 3, 2, 3, 2}, {kRuleDouble, 4, 1, 5, 3}};
  // Standard runs the row-2 act and moves to step 3, where the key wait holds; double runs the
  // jump in the rule step's place, landing on step 4 with row 1 still shown, and shows row 3 a
  // tick later.
  for (const Case& c : cases) {
    TinyEventGame e(s);
    e.g().menus.ruleSet = c.rule;
    const auto shown = messageRows(kSceneOpening, 4);
    e.t.host.ticks(2);
    EXPECT_EQ(e.g().script.scriptStep, c.stepAfter2) << number(c.rule);
    EXPECT_EQ(shownRow(e.t.host.capture(), e.g(), shown), c.rowAfter2) << number(c.rule);
    e.t.host.ticks(1);
    EXPECT_EQ(e.g().script.scriptStep, c.stepAfter3) << number(c.rule);
    EXPECT_EQ(shownRow(e.t.host.capture(), e.g(), shown), c.rowAfter3) << number(c.rule);
  }
  // Both rules' rows are in the table's actions.
  int rows = 0;
  // everyAction reaches into both branches of the rule step: rows 1 and 3 from plain steps and row
  // 2 from the standard branch.
  for (const Action& a : s.everyAction()) rows += a.kind == Action::Kind::row;
  EXPECT_EQ(rows, 3);
}

TEST(StepEngine, ADuelWaitStepHandsTheGameToTheDuelsTimedWait) {
  struct Case {
    double seconds;
    WaitState then;
    WaitSkip skip;
  } cases[] = {{1, kWaitGameStart, kKeyIgnored}, {0.5, kWaitLightsOff, kKeySkips}};
  for (const Case& c : cases) {
    const Sequence s("tiny", {act({showWindow()}), duelWait(c.seconds, c.then, c.skip)});
    TinyEventGame e(s);
    e.t.host.ticks(2);
    EXPECT_EQ(e.g().gameMode, kModeDuelWait) << c.seconds;
    // 100 per second of the wait: 1 gives 100 and 0.5 gives 50.
    EXPECT_EQ(e.g().duel.waitRemaining, 100 * c.seconds);
    EXPECT_EQ(e.g().duel.waitNextState, c.then);
    EXPECT_EQ(e.g().duel.waitKeySkip, c.skip);
    EXPECT_EQ(e.g().script.scriptStep, 2) << "the counter stays: the duel owns the game";
    // The timer is back at the usual kTickMs for the duel's wait.
    EXPECT_EQ(e.t.host.timers.interval(TimerId::total), kTickMs);
  }
}
