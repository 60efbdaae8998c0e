// The step engine: how steps move the label, what stands still, the waits, and an effect
// started over the message window's closing box.
#include <gtest/gtest.h>

#include <functional>

#include "frame/frame.h"
#include "platform/audio/media_recording.h"
#include "scenario/scenario.h"
#include "scenario/steps.h"
#include "scenario_view.h"
#include "support/pictures.h"

using namespace scenario_testing;
using platform::TimerId;
using testing_support::TestGameOptions;

namespace {

constexpr EventNo kTinyEvent{77};  // a number no story event uses
constexpr Pixel kRed = platform::rgb(255, 0, 0);
constexpr Pixel kBlue = platform::rgb(0, 0, 255);

// A game whose timer runs `event` as story event kTinyEvent; every other tick is the game's own.
struct TinyEventGame {
  struct Wiring : platform::Handlers {
    Game* game = nullptr;
    std::function<void(GameState&)> event;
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
      if (id == TimerId::total && g.gameMode == kModeEvent && g.eventNo == kTinyEvent)
        event(g);
      else
        game->timer(id);
    }
  };

  explicit TinyEventGame(std::function<void(GameState&)> event, int speedClass = 2,
                         std::unique_ptr<platform::Media> media = nullptr)
      : t(TestGameOptions{.speedClass = speedClass, .start = false, .media = std::move(media)}) {
    wiring.game = &t.game;
    wiring.event = std::move(event);
    testing_support::writePicture(t.folder.path() / "test" / "red.png", 800, 544, kRed);
    testing_support::writePicture(t.folder.path() / "test" / "blue.png", 800, 544, kBlue);
    t.host.start(wiring);
    総合(t.g(), kModeIdle);  // the notice screen that start-up began is not wanted here
    evttr(t.g(), kTinyEvent);
  }
  GameState& g() { return t.g(); }

  TestGame t;
  Wiring wiring;
};

}  // namespace

TEST(StepEngine, OperationsMoveTheLabelByTheirIncrements) {
  struct Case {
    const char* name;
    std::function<void(GameState&)> op;
    int moves;
  } cases[] = {
      {"Message", [](GameState& g) { Message(g, 0, 1); }, 1},
      {"Meser", [](GameState& g) { Meser(g); }, 1},
      {"grpl", [](GameState& g) { grpl(g, "test\\red.png"); }, 1},
      {"grpl2", [](GameState& g) { grpl2(g, "test\\red.png"); }, 1},
      {"window hidden", [](GameState& g) { メッセージウインドゥ消去(g); }, 1},
      {"window shown", [](GameState& g) { メッセージウインドゥ出現(g); }, 0},
      {"effect started", [](GameState& g) { 画面エフェクト初期(g, kEffectOpen); }, 0},
      {"music and sound",
       [](GameState& g) {
         Midiplay(g, "midi\\title.qzm", kLoop);
         midistop(g);
         Soundpl(g, kSoundDecision);
         Soundst(g);
       },
       0},
      {"key wait without a key", [](GameState& g) { kwtt(g); }, 0},
      {"two rows in one step",
       [](GameState& g) {
         Message(g, 0, 1);
         Message(g, 0, 2);
       },
       2},
  };
  for (const Case& c : cases) {
    TinyEventGame e([&](GameState& g) {
      if (g.scriptStep == 1) c.op(g);
    });
    e.t.host.ticks(1);
    EXPECT_EQ(e.g().scriptStep, 1 + c.moves) << c.name;
    EXPECT_EQ(e.g().gameMode, kModeEvent) << c.name;
  }
}

TEST(StepEngine, AnExplicitLabelOverridesWhatTheOperationsAdded) {
  TinyEventGame e([](GameState& g) {
    if (g.scriptStep != 1) return;
    メッセージウインドゥ出現(g);
    Message(g, 0, 1);
    grpl2(g, "test\\red.png");
    g.scriptStep = 7;
  });
  e.t.host.ticks(1);
  EXPECT_EQ(e.g().scriptStep, 7) << "not 1 + 2";
  // The step did all it said, at once: the picture stands and the row is in the window.
  const Surface shot = e.t.host.capture();
  EXPECT_EQ(testing_support::countPixels(shot, 0, 0, 730, 396, kRed), 731 * 397);
  EXPECT_EQ(shownRow(shot, e.g(), messageRows(0, 2)), 1);
  // Label 7 is nothing in this event: from here on the event stands still.
  e.t.host.ticks(20);
  EXPECT_EQ(e.g().scriptStep, 7);
}

TEST(StepEngine, UnknownLabelsStandStill) {
  struct Case {
    GameMode mode;  // a story event or a transition
    int number;
    int label;
  };
  std::vector<Case> cases;
  for (int event = 1; event <= 9; ++event)
    for (int label : {0, -1, 999}) cases.push_back({kModeEvent, event, label});
  for (int label : {72, 99, 138})
    cases.push_back({kModeEvent, number(kEventOpening), label});  // gaps in the opening's labels
  for (int transition = 1; transition <= 8; ++transition)
    for (int label : {0, -1, 7, 999}) cases.push_back({kModeTransition, transition, label});

  for (const Case& c : cases) {
    auto* media = new platform::RecordingMedia;
    TestGame t(TestGameOptions{.media = std::unique_ptr<platform::Media>(media)});
    GameState& g = t.g();
    if (c.mode == kModeEvent)
      evttr(g, EventNo{c.number});  // any number, named or not
    else
      evttr2(g, TransitionNo{c.number});
    g.scriptStep = c.label;
    t.host.press(platform::VK_RETURN);  // a pending key is not taken either
    media->clearRecords();
    const auto generation = t.host.window.generation();
    t.host.ticks(30);
    const std::string what = (c.mode == kModeEvent ? "event " : "transition ") + std::to_string(c.number) + " label " +
                             std::to_string(c.label);
    EXPECT_EQ(g.scriptStep, c.label) << what;
    EXPECT_EQ(g.gameMode, c.mode) << what;
    EXPECT_EQ(g.keyState, kKeyReturn) << what;
    EXPECT_EQ(t.host.window.generation(), generation) << what;
    EXPECT_TRUE(media->sent().empty() && media->effects().empty()) << what;
  }
}

TEST(StepEngine, UnknownEventAndTransitionNumbersDoNothing) {
  struct Case {
    GameMode mode;
    int number;
  } cases[] = {{kModeEvent, 0},      {kModeEvent, 10},     {kModeEvent, -1},      {kModeEvent, 100},
               {kModeTransition, 0}, {kModeTransition, 9}, {kModeTransition, -1}, {kModeTransition, 100}};
  for (const Case& c : cases) {
    auto* media = new platform::RecordingMedia;
    TestGame t(TestGameOptions{.media = std::unique_ptr<platform::Media>(media)});
    GameState& g = t.g();
    if (c.mode == kModeEvent)
      evttr(g, EventNo{c.number});  // any number, named or not
    else
      evttr2(g, TransitionNo{c.number});
    media->clearRecords();
    t.host.press(platform::VK_RETURN);
    const auto generation = t.host.window.generation();
    t.host.ticks(30);
    const std::string what = (c.mode == kModeEvent ? "event " : "transition ") + std::to_string(c.number);
    EXPECT_EQ(g.scriptStep, 1) << what;
    EXPECT_EQ(g.gameMode, c.mode) << what;
    EXPECT_EQ(g.keyState, kKeyReturn) << what;
    EXPECT_EQ(t.host.window.generation(), generation) << what;
    EXPECT_TRUE(media->sent().empty() && media->effects().empty()) << what;
  }
}

TEST(StepEngine, KeyWaitTakesOneKeyPerStep) {
  TinyEventGame e([](GameState& g) {
    if (g.scriptStep == 1 || g.scriptStep == 2) kwtt(g);
  });
  e.t.host.ticks(50);
  EXPECT_EQ(e.g().scriptStep, 1) << "no key, no step";
  // A key held down counts once: the wait consumes it.
  e.t.host.press(platform::VK_RETURN);
  e.t.host.ticks(1);
  EXPECT_EQ(e.g().scriptStep, 2);
  EXPECT_EQ(e.g().keyState, kKeyNone);
  e.t.host.ticks(10);
  EXPECT_EQ(e.g().scriptStep, 2) << "the held key is not seen again";
  e.t.host.release(platform::VK_RETURN);
  // Any key will do, Shift included.
  e.t.key(platform::VK_SHIFT);
  EXPECT_EQ(e.g().scriptStep, 3);
}

TEST(StepEngine, EffectWaitOpensThePictureThenGoesOnAtTheUsualPace) {
  struct Case {
    int speedClass;
    int effectInterval;  // the game timer's asked interval while the box opens
  } cases[] = {{0, 1}, {1, 1}, {2, 10}};
  for (const Case& c : cases) {
    TinyEventGame e(
        [](GameState& g) {
          switch (g.scriptStep) {
            case 1:
              grpl(g, "test\\blue.png");
              画面エフェクト初期(g, kEffectOpen);
              g.scriptStep = 2;
              break;
            case 2: 画面エフェクト処理(g); break;
            default: break;
          }
        },
        c.speedClass);
    e.t.host.ticks(1);
    ASSERT_EQ(e.g().scriptStep, 2);
    EXPECT_EQ(e.t.host.timers.interval(TimerId::total), c.effectInterval) << c.speedClass;
    // Each frame shows more of the picture, a box around the middle, until all of it shows.
    int before = 0, frames = 0;
    for (;;) {
      e.t.host.ticks(1);
      const Surface shot = e.t.host.capture();
      const int blue = testing_support::countPixels(shot, 0, 0, 730, 543, kBlue);
      EXPECT_EQ(blue + testing_support::countPixels(shot, 0, 0, 730, 543, kBlack), 731 * 544);
      ++frames;
      ASSERT_LT(frames, 200);
      if (e.g().scriptStep != 2) {
        EXPECT_EQ(blue, before) << "the tick that goes on draws nothing new";
        break;
      }
      EXPECT_GT(blue, before) << c.speedClass << " frame " << frames;
      EXPECT_EQ(shot.at(365, 271), kBlue) << "the box grows from the middle";
      before = blue;
      EXPECT_EQ(e.t.host.timers.interval(TimerId::total), c.effectInterval);
    }
    EXPECT_EQ(before, 731 * 544) << "the last frame shows the whole picture";
    EXPECT_EQ(e.g().scriptStep, 3);
    EXPECT_EQ(e.t.host.timers.interval(TimerId::total), 50) << c.speedClass;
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
  for (const Case& c : cases) {
    auto* media = new platform::RecordingMedia;
    TinyEventGame e(
        [&](GameState& g) {
          switch (g.scriptStep) {
            case 1:
              Midiplay(g, "midi\\staff.qzm", c.repeat);
              g.scriptStep = 2;
              break;
            case 2: steps::keyOrMusicEnd(g, 3); break;
            default: break;
          }
        },
        2, std::unique_ptr<platform::Media>(media));
    e.t.host.ticks(100);
    ASSERT_EQ(e.g().scriptStep, 2) << c.name;
    ASSERT_EQ(playingPiece(e.t), "staff.qzm") << c.name;
    if (c.pressKey)
      e.t.host.press(platform::VK_RIGHT);
    else
      media->endPiece();
    e.t.host.ticks(2);
    EXPECT_EQ(e.g().scriptStep, c.advances ? 3 : 2) << c.name;
    EXPECT_EQ(e.g().keyState, kKeyNone) << c.name;
    if (c.advances) {
      EXPECT_FALSE(e.g().musicPlaying) << c.name;
      EXPECT_FALSE(media->piecePlaying()) << c.name;
      EXPECT_FALSE(e.t.folder.exists("midi/temporal.mid")) << c.name;
    } else {
      EXPECT_EQ(playingPiece(e.t), "staff.qzm") << c.name;
      EXPECT_TRUE(media->piecePlaying()) << c.name;
    }
  }
}

TEST(StepEngine, HidingTheWindowAndOpeningAPictureInOneStepRunsTheOpeningBox) {
  TinyEventGame e([](GameState& g) {
    switch (g.scriptStep) {
      case 1:
        grpl2(g, "test\\red.png");
        メッセージウインドゥ出現(g);
        Message(g, 0, 1);
        g.scriptStep = 2;
        break;
      case 2:
        メッセージウインドゥ消去(g);
        grpl(g, "test\\blue.png");
        画面エフェクト初期(g, kEffectOpen);
        g.scriptStep = 3;
        break;
      case 3: 画面エフェクト処理(g); break;
      default: break;
    }
  });
  e.t.host.ticks(2);
  ASSERT_EQ(e.g().scriptStep, 3);
  EXPECT_FALSE(e.g().s.msgbx.visible);
  e.t.host.ticks(1);
  // The old picture is gone at once, and a closing box would show nearly all of the new one.
  Surface shot = e.t.host.capture();
  EXPECT_EQ(testing_support::countPixels(shot, 0, 0, 730, 543, kRed), 0);
  const int blue = testing_support::countPixels(shot, 0, 0, 730, 543, kBlue);
  EXPECT_GT(blue, 0);
  EXPECT_LT(blue, 731 * 544 / 10) << "a small box in the middle";
  ASSERT_TRUE(e.t.tickUntil([&] { return e.g().scriptStep == 4; }, 200));
  shot = e.t.host.capture();
  EXPECT_EQ(testing_support::countPixels(shot, 0, 0, 730, 543, kBlue), 731 * 544);
}
