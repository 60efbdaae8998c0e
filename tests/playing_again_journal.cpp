// Writes the recorded game tests/journals/story-ja-playing-again.journal: the story played again
// through the player's menu on the headless host, as the window would play it. Run it by name
// (--gtest_also_run_disabled_tests --gtest_filter='*PlayingAgain*'); it checks that the
// journal replays to the state the menu's game ended in, then writes it. Its .state is what
// `dicepalace --replay FILE --headless` prints for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/media_recording.h"
#include "platform/host/headless_host.h"
#include "player_menu/menu.h"
#include "scenario/scenario.h"
#include "session/replay.h"
#include "support/test_game.h"

namespace fs = std::filesystem;
using platform::VK_RETURN;
using player_menu::PlayerMenu;
using Page = PlayerMenu::Page;

namespace {

// A game with the player's menu around it, in a temporary folder, from the first start with
// the setup answered and the story not yet seen.
struct PlayedGame {
  testing_support::TempGameFolder folder;
  bool written = [this] {
    folder.write("Speed", testing_support::speedFile(2, 0, 0));
    folder.write("fontcfg.txt", testing_support::fontFile(0));
    return true;
  }();
  platform::HeadlessHost host{folder.path(),
                              std::make_unique<session::SessionMedia>(std::make_unique<platform::RecordingMedia>())};
  session::Session session{host, static_cast<session::SessionMedia&>(host.media()), 20261215};
  PlayerMenu menu{host, session, {folder.path() / "config", folder.path() / "saves", [this] {
                                    return folder.path() / "Pictures";
                                  }}};

  PlayedGame() {
    menu.clock = [] { return std::int64_t(1765760000); };
    host.start(menu);
  }
  GameState& g() { return session.game().state; }
  void key(int k) {
    host.press(k);
    host.release(k);
  }
  // A key of the game's, held for a tick.
  void hold(int k) {
    host.press(k);
    host.ticks(1);
    host.release(k);
  }
  void enter() { hold(VK_RETURN); }
  bool atChoice() { return g().gameMode == kModeSelecting && g().selectScreen == kScreenChoices; }
  // Moves the row on show on, then Return now and then until the next row waits.
  void nextRow() {
    if (waitingOnRow(g()) != RowWait::none) enter();
    for (int i = 0; i < 4000 && waitingOnRow(g()) == RowWait::none; ++i) {
      if (i % 8 == 7) enter();
      host.ticks(1);
    }
    ASSERT_NE(waitingOnRow(g()), RowWait::none) << "no row came";
  }
  void toChoice() {
    for (int i = 0; i < 20000 && !atChoice(); ++i) {
      if (i % 6 == 5) enter();
      host.ticks(1);
    }
    ASSERT_TRUE(atChoice());
  }
  // The main page's n-th item.
  void choose(int item) {
    host.openMenu();
    for (int i = 0; i < item; ++i) key(platform::VK_DOWN);
    key(VK_RETURN);
  }
  // A load under way (the loading page) brought to its end.
  void loaded() {
    ASSERT_EQ(menu.page(), Page::loading) << menu.dialogText();
    host.ticks(1);
    ASSERT_EQ(menu.page(), Page::closed) << menu.dialogText();
  }
};

TEST(PlayingAgainJournal, DISABLED_WritesTheRecordedGame) {
  PlayedGame t;
  // The opening read to the challenge's choice.
  t.toChoice();
  const std::size_t rowsToChoice = t.menu.readRows().keys().size();

  // Back to the title, and the story again with skip turned on at its first row.
  t.choose(6);
  ASSERT_EQ(t.menu.dialogText(), "タイトル画面に戻りますか？");
  t.key(platform::VK_LEFT);
  t.key(VK_RETURN);  // はい
  t.loaded();
  ASSERT_EQ(t.g().script.eventNo, kEventNotice);
  // The challenge seen, Story Mode now starts at the story-start list: its third item, the
  // opening.
  t.toChoice();
  t.hold(platform::VK_DOWN);
  t.hold(platform::VK_DOWN);
  t.nextRow();
  ASSERT_EQ(t.g().script.eventNo, kEventOpening);
  ASSERT_TRUE(t.menu.readRows().has("scene 0, row 0")) << "the second play starts where the first did";
  t.key(platform::VK_TAB);
  ASSERT_TRUE(t.menu.skipping());
  for (int i = 0; i < 50 && !t.atChoice(); ++i) t.host.ticks(1);
  ASSERT_TRUE(t.atChoice()) << "skipping stopped before the choice: mode " << number(t.g().gameMode) << " screen "
                            << number(t.g().selectScreen) << " event " << number(t.g().script.eventNo) << " rows "
                            << t.menu.history().added() << " of " << rowsToChoice << " skipping " << t.menu.skipping()
                            << " tick " << t.session.tick();
  EXPECT_FALSE(t.menu.skipping());
  EXPECT_EQ(t.menu.readRows().keys().size(), rowsToChoice) << "no row was new in the second play";

  // From the history, back to the fifth row from the newest.
  t.choose(1);
  ASSERT_EQ(t.menu.page(), Page::history);
  for (int i = 0; i < 5; ++i) t.key(platform::VK_UP);
  const int entry = t.menu.chosenLine();
  ASSERT_GE(entry, 0);
  const PlayerMenu::Moment at = *t.menu.momentOf(std::size_t(entry));
  t.key(VK_RETURN);
  t.key(platform::VK_LEFT);
  t.key(VK_RETURN);  // はい
  t.loaded();
  ASSERT_EQ(t.session.tick(), at.tick);
  ASSERT_EQ(t.session.fingerprint(), at.fingerprint);

  // A quick save there, a few rows on, the quick save loaded, and a few rows on again.
  t.key(platform::VK_F5);
  ASSERT_EQ(t.menu.notice(), "セーブしました。");
  const std::int64_t saved = t.session.tick();
  const std::uint64_t savedState = t.session.fingerprint();
  for (int i = 0; i < 3; ++i) t.nextRow();
  t.key(platform::VK_F9);
  ASSERT_EQ(t.menu.dialogText(), "このセーブをロードしますか？");
  t.key(VK_RETURN);  // ロード
  t.loaded();
  ASSERT_EQ(t.session.tick(), saved);
  ASSERT_EQ(t.session.fingerprint(), savedState);
  for (int i = 0; i < 2; ++i) t.nextRow();
  t.host.ticks(10);

  // The journal replays to where the menu's game stands.
  const std::string text = t.session.journalText();
  {
    const platform::Journal journal = parseGameJournal(text);
    testing_support::TempGameFolder scratch;
    HeadlessReplay replay(journal, scratch.path());
    replay.run();
    ASSERT_EQ(session::stateFingerprint(replay.game.state, t.session.tick()), t.session.fingerprint());
  }
  const fs::path out = fs::path(SOURCE_DIR) / "tests" / "journals" / "story-ja-playing-again.journal";
  std::ofstream(out, std::ios::binary) << text;
  std::cout << "wrote " << out << " (" << t.session.tick() << " ticks)\n";
}

}  // namespace
