// The window's timers, the game timer's modes, the key handlers and the close handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/frame.h"
#include "platform/host/timers.h"
#include "scenario/scenario.h"
#include "support/test_game.h"

using platform::TimerId;
using platform::Timers;
using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// Fires `id` at every deadline up to `until` (a punctual host) and returns the times it fired.
std::vector<std::int64_t> fireTimes(Timers& t, TimerId id, std::int64_t until) {
  std::vector<std::int64_t> at;
  for (;;) {
    const std::int64_t next = t.nextDeadline();
    if (next < 0 || next > until) break;
    t.advanceTo(next);
    if (t.takeDue(id)) at.push_back(t.now());
  }
  return at;
}

int countPixelsDiffering(const platform::Surface& a, const platform::Surface& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.at(x, y) != b.at(x, y);
  return n;
}

}  // namespace

TEST(Timers, NeverFireFasterThanEveryTenMilliseconds) {
  struct Case {
    int asked;
    int period;
  } cases[] = {{1, 10}, {9, 10}, {10, 10}, {16, 16}, {50, 50}};
  for (const Case& c : cases) {
    Timers t;
    t.setInterval(TimerId::total, c.asked);
    t.setEnabled(TimerId::total, true);
    EXPECT_EQ(t.interval(TimerId::total), c.asked) << "the game reads back what it asked";
    EXPECT_EQ(t.period(TimerId::total), c.period);
    const std::vector<std::int64_t> at = fireTimes(t, TimerId::total, 5 * c.period);
    ASSERT_EQ(at.size(), 5u) << c.asked;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(at[k], (k + 1) * c.period) << c.asked;
  }
}

TEST(Timers, KeepTheirPhaseWhenTheHostIsLate) {
  Timers t;
  t.setInterval(TimerId::total, 50);
  t.setEnabled(TimerId::total, true);

  // A little late: the tick runs late, the next one is still on the 50-ms grid.
  t.advanceTo(57);
  EXPECT_TRUE(t.takeDue(TimerId::total));
  EXPECT_FALSE(t.takeDue(TimerId::total));
  EXPECT_EQ(t.nextDeadline(), 100);

  // Very late (two and a half periods): one tick for all that was missed, and the grid holds.
  t.advanceTo(230);
  EXPECT_TRUE(t.takeDue(TimerId::total));
  EXPECT_FALSE(t.takeDue(TimerId::total)) << "missed ticks are dropped, not queued";
  EXPECT_EQ(t.nextDeadline(), 250);
  t.advanceTo(250);
  EXPECT_TRUE(t.takeDue(TimerId::total));
  EXPECT_EQ(t.nextDeadline(), 300);

  // A late host on a 10-ms timer still lands on multiples of 10.
  Timers fast;
  fast.setInterval(TimerId::midiw, 1);
  fast.setEnabled(TimerId::midiw, true);
  fast.advanceTo(33);
  EXPECT_TRUE(fast.takeDue(TimerId::midiw));
  EXPECT_EQ(fast.nextDeadline(), 40);
}

TEST(Timers, ChangingTheIntervalRestartsThePeriod) {
  Timers t;
  t.setInterval(TimerId::total, 50);
  t.setEnabled(TimerId::total, true);
  t.advanceTo(37);
  t.setInterval(TimerId::total, 20);
  EXPECT_EQ(t.nextDeadline(), 57);
  EXPECT_EQ(fireTimes(t, TimerId::total, 100), (std::vector<std::int64_t>{57, 77, 97}));

  // Disabled timers have no deadline; enabling one starts a full period from then.
  t.setEnabled(TimerId::total, false);
  EXPECT_EQ(t.nextDeadline(), -1);
  EXPECT_FALSE(t.takeDue(TimerId::total));
  t.advanceTo(203);
  t.setEnabled(TimerId::total, true);
  EXPECT_EQ(t.nextDeadline(), 223);
}

TEST(HeadlessHost, FiresBothTimersOnTheirGrid) {
  TestGame t;
  // The music watch asks 1 ms and runs at 10; the game timer idles at 50.
  EXPECT_EQ(t.host.timers.interval(TimerId::midiw), 1);
  EXPECT_EQ(t.host.timers.period(TimerId::midiw), 10);
  総合(t.g(), kModeIdle);
  const std::int64_t start = t.host.timers.now();
  t.host.ticks(3);
  EXPECT_EQ(t.host.timers.now(), start + 150);
}

TEST(GameTimer, IdleModesChangeNothing) {
  for (int mode : {0, 1, 2, 5, 9}) {  // idle, and numbers no mode has
    TestGame t;
    auto& g = t.g();
    t.host.ticks(3);  // into the notice's opening box
    g.gameMode = GameMode{mode};
    g.keyState = kKeyReturn;
    const int step = g.script.scriptStep;
    const EventNo event = g.script.eventNo;
    const Effect effect = g.effectType;
    const double size = g.effectSize;
    const int period = t.host.timers.period(TimerId::total);
    const platform::Surface before = t.host.capture();
    const std::uint64_t generation = t.host.window.generation();
    t.host.ticks(5);
    EXPECT_EQ(g.gameMode, GameMode{mode});
    EXPECT_EQ(g.keyState, kKeyReturn) << "mode " << mode << ": nobody consumes the key";
    EXPECT_EQ(g.script.scriptStep, step) << mode;
    EXPECT_EQ(g.script.eventNo, event) << mode;
    EXPECT_EQ(g.effectType, effect) << mode;
    EXPECT_EQ(g.effectSize, size) << mode;
    EXPECT_EQ(t.host.timers.period(TimerId::total), period) << mode;
    EXPECT_EQ(t.host.window.generation(), generation) << "mode " << mode << " drew something";
    const platform::Surface after = t.host.capture();
    EXPECT_EQ(countPixelsDiffering(before, after), 0) << mode;
  }
}

TEST(GameTimer, EachModeRunsItsProcedure) {
  // Story event: the notice goes from its first step on.
  {
    TestGame t;
    ASSERT_EQ(t.g().gameMode, kModeEvent);
    t.host.ticks(1);
    EXPECT_EQ(t.g().script.scriptStep, 2) << "the notice's first step ran";
  }
  // Selection: the setup screen takes Down.
  {
    TestGame t(TestGameOptions{.withSettings = false});
    ASSERT_EQ(t.g().gameMode, kModeSelecting);
    t.key(platform::VK_DOWN);
    EXPECT_EQ(t.g().menus.settingsCursor, 1);
  }
  // Transition: the one into the menu starts from step 1.
  {
    TestGame t;
    evttr2(t.g(), kTransitionToMenu);
    t.host.ticks(1);
    EXPECT_NE(t.g().script.scriptStep, 1);
  }
  // Staff roll: one pixel of scrolling a tick, at its own 16-ms pace.
  {
    TestGame t;
    t.g().script.staffLineIndex = 0;
    t.g().script.rollPixel = 0;
    ASSERT_NE(クレジットデータ()[0], "*");
    総合(t.g(), kModeStaffRoll);
    t.host.ticks(1);
    EXPECT_EQ(t.g().script.rollPixel, 1);
    EXPECT_EQ(t.host.timers.period(TimerId::total), 16);
  }
  // The duel's timed wait counts down five hundredths a tick.
  {
    TestGame t;
    タイマー待機初期(t.g(), 1, kWaitNone, kKeyIgnored);
    t.host.ticks(1);
    EXPECT_EQ(t.g().duel.waitRemaining, 95);
  }
}

TEST(GameTimer, SogoSetsTheIntervalOfTheMode) {
  TestGame t;
  auto& g = t.g();
  struct Case {
    GameMode mode;
    int interval;
  } cases[] = {{kModeStaffRoll, 16}, {kModeSelecting, 50},  {kModeIdle, 50},
               {kModeEvent, 50},     {kModeTransition, 50}, {kModeDuelWait, 50}};
  for (const Case& c : cases) {
    総合(g, c.mode);
    EXPECT_EQ(g.gameMode, c.mode);
    EXPECT_EQ(t.host.timers.interval(TimerId::total), c.interval) << c.mode;
  }
}

TEST(Keys, KeyDownRecordsTheKeyTableAndKeyUpClearsAny) {
  TestGame t(TestGameOptions{.start = false});
  auto& g = t.g();
  struct Case {
    int vk;
    KeyState state;
  } cases[] = {{13, kKeyReturn}, {37, kKeyLeft},  {38, kKeyUp},    {39, kKeyRight}, {40, kKeyDown},
               {16, kKeyShift},  {65, kKeyOther}, {27, kKeyOther}, {32, kKeyOther}, {255, kKeyOther},
               {1, kKeyOther},   {33, kKeyOther}, {34, kKeyOther}};  // Page Up and Down: still any other key
  for (const Case& c : cases) {
    g.keyState = kKeyNone;
    Form_KeyDown(g, c.vk, 0);
    EXPECT_EQ(g.keyState, c.state) << "VK " << c.vk;
    Form_KeyDown(g, c.vk, 1);
    EXPECT_EQ(g.keyState, c.state) << "VK " << c.vk << ": the Shift argument is not used";
  }
  g.keyState = kKeyLeft;
  Form_KeyDown(g, 0, 0);
  EXPECT_EQ(g.keyState, kKeyLeft) << "a key code of 0 records nothing";

  // A release clears the state whichever key it was, even with another still held.
  Form_KeyDown(g, platform::VK_LEFT, 0);
  Form_KeyDown(g, platform::VK_RETURN, 0);
  Form_KeyUp(g, platform::VK_LEFT, 0);
  EXPECT_EQ(g.keyState, kKeyNone);
}

TEST(Keys, AKeyReleasedBeforeTheTickIsNotSeen) {
  TestGame t(TestGameOptions{.withSettings = false});
  auto& g = t.g();
  t.host.press(platform::VK_DOWN);
  t.host.release(platform::VK_DOWN);
  t.host.ticks(2);
  EXPECT_EQ(g.menus.settingsCursor, 0);
  EXPECT_EQ(g.keyState, kKeyNone);

  t.host.press(platform::VK_DOWN);
  t.host.ticks(1);
  EXPECT_EQ(g.menus.settingsCursor, 1) << "a key still down at the tick is seen";
}

TEST(Keys, AHeldKeyAdvancesAtMostOneStepPerTick) {
  TestGame t(TestGameOptions{.withSettings = false});
  auto& g = t.g();
  // Down held: three auto-repeats arrive between two ticks, the tick moves the cursor once.
  for (int i = 0; i < 3; ++i) t.host.press(platform::VK_DOWN);
  t.host.ticks(1);
  EXPECT_EQ(g.menus.settingsCursor, 1);
  // Still held but no repeat since: the consumer cleared the key, nothing more happens.
  t.host.ticks(2);
  EXPECT_EQ(g.menus.settingsCursor, 1);
  // The next repeat is seen on the next tick.
  t.host.press(platform::VK_DOWN);
  t.host.press(platform::VK_DOWN);
  t.host.ticks(1);
  EXPECT_EQ(g.menus.settingsCursor, 2);
  t.host.release(platform::VK_DOWN);

  // kwtt, the story's key wait, takes one recorded key per call.
  総合(g, kModeIdle);
  EXPECT_FALSE(kwtt(g)) << "no key, no step";
  g.keyState = kKeyOther;
  EXPECT_TRUE(kwtt(g));
  EXPECT_EQ(g.keyState, kKeyNone);
  EXPECT_FALSE(kwtt(g));
}

TEST(Events, EvttrAndEvttr2StartOnTheNextTick) {
  TestGame t;
  auto& g = t.g();
  総合(g, kModeStaffRoll);  // from the staff roll's 16-ms pace
  const std::uint64_t generation = t.host.window.generation();
  evttr(g, kEventTitle);
  EXPECT_EQ(g.gameMode, kModeEvent);
  EXPECT_EQ(g.script.eventNo, kEventTitle);
  EXPECT_EQ(g.script.scriptStep, 1);
  EXPECT_EQ(t.host.timers.interval(TimerId::total), 50);
  EXPECT_EQ(t.host.window.generation(), generation) << "nothing of the event ran inside the call";
  t.host.ticks(1);
  EXPECT_NE(g.script.scriptStep, 1) << "its first step ran on the next tick";

  総合(g, kModeStaffRoll);
  const EventNo event = g.script.eventNo;
  evttr2(g, kTransitionFromMenu);
  EXPECT_EQ(g.gameMode, kModeTransition);
  EXPECT_EQ(g.script.transitionNo, kTransitionFromMenu);
  EXPECT_EQ(g.script.eventNo, event) << "a transition leaves the event number alone";
  EXPECT_EQ(g.script.scriptStep, 1);
  EXPECT_EQ(t.host.timers.interval(TimerId::total), 50);
}

TEST(TimedWait, ThirtyEightHundredthsLastEightTicks) {
  TestGame t;
  auto& g = t.g();
  タイマー待機初期(g, 0.38, kWaitLeaveDuel, kKeySkips);
  EXPECT_EQ(g.duel.waitRemaining, 38);
  EXPECT_EQ(g.duel.waitNextState, kWaitLeaveDuel);
  EXPECT_EQ(g.duel.waitKeySkip, kKeySkips);
  EXPECT_EQ(g.gameMode, kModeDuelWait);
  EXPECT_EQ(t.host.timers.interval(TimerId::total), 50);
  t.host.ticks(7);
  EXPECT_EQ(g.gameMode, kModeDuelWait) << "seven ticks are 0.35 s";
  t.host.ticks(1);
  // The duel's wait for leaving starts the transition that closes the duel.
  EXPECT_EQ(g.gameMode, kModeTransition);
  EXPECT_EQ(g.script.transitionNo, kTransitionDuelOver);
}

namespace {

// Media that keeps music commands and sound effects in one list, so their order shows.
class OrderedMedia : public platform::Media {
 public:
  explicit OrderedMedia(std::vector<std::string>& log) : log_(log) {}
  int mciSendString(std::string_view command, std::string* reply) override {
    log_.push_back("mci " + std::string(command));
    if (reply) *reply = "playing";
    return 0;
  }
  bool mciExecute(std::string_view command) override {
    log_.push_back("mci " + std::string(command));
    return true;
  }
  void sndPlaySound(std::string_view name) override { log_.push_back("snd " + std::string(name)); }

 private:
  std::vector<std::string>& log_;
};

}  // namespace

TEST(Unload, StopsMusicThenSoundThenBothTimers) {
  std::vector<std::string> log;
  TestGame t(TestGameOptions{.media = std::make_unique<OrderedMedia>(log)});
  auto& g = t.g();
  Midiplay(g, "midi\\title.qzm", kLoop);
  ASSERT_TRUE(g.musicPlaying);
  ASSERT_TRUE(t.folder.exists("midi/temporal.mid"));
  log.clear();
  t.host.close();
  EXPECT_EQ(log, (std::vector<std::string>{"mci stop bgm", "mci close bgm", "snd "}));
  EXPECT_FALSE(g.musicPlaying);
  EXPECT_FALSE(t.folder.exists("midi/temporal.mid"));
  EXPECT_FALSE(t.host.timers.enabled(TimerId::total));
  EXPECT_FALSE(t.host.timers.enabled(TimerId::midiw));
  EXPECT_EQ(t.host.timers.nextDeadline(), -1);

  // Without music the close still stops the sound and the timers.
  std::vector<std::string> quiet;
  TestGame u(TestGameOptions{.media = std::make_unique<OrderedMedia>(quiet)});
  quiet.clear();
  u.host.close();
  EXPECT_EQ(quiet, (std::vector<std::string>{"snd "}));
  EXPECT_FALSE(u.host.timers.enabled(TimerId::total));
}
