// The player's menu around the game: the pause, the history, the settings, saves and loads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "frame/frame.h"
#include "frame/translation.h"
#include "platform/audio/media_recording.h"
#include "platform/host/headless_host.h"
#include "platform/host/sdl_input.h"
#include "platform/pictures/png_decoder.h"
#include "player_menu/menu.h"
#include "player_menu/read_rows.h"
#include "scenario/scenario.h"
#include "session/replay.h"
#include "support/test_game.h"

namespace fs = std::filesystem;
using platform::VK_DOWN;
using platform::VK_RETURN;
using platform::VK_SHIFT;
using player_menu::PlayerMenu;
using session::Session;
using session::SessionMedia;
using testing_support::TempGameFolder;

namespace {

using Page = PlayerMenu::Page;

bool writeSettings(const TempGameFolder& folder, int cleared) {
  folder.write("Speed", testing_support::speedFile(2, cleared, cleared));
  folder.write("fontcfg.txt", testing_support::fontFile(0));
  return true;
}

// A game in a temporary folder with the player's menu around it, as the window runs it.
struct MenuGame {
  TempGameFolder folder;
  bool settingsWritten;
  platform::HeadlessHost host{folder.path(),
                              std::make_unique<SessionMedia>(std::make_unique<platform::RecordingMedia>())};
  SessionMedia& media = static_cast<SessionMedia&>(host.media());
  Session session{host, media, 20261213};
  PlayerMenu menu{host, session, {folder.path() / "config", folder.path() / "saves", [this] {
                                    return folder.path() / "Pictures";
                                  }}};

  // `cleared`: the story already won (the main menu's staff item plays the roll).
  explicit MenuGame(bool start = true, int cleared = 0) : settingsWritten(writeSettings(folder, cleared)) {
    menu.clock = [] { return std::int64_t(1765630000); };
    if (start) host.start(menu);
  }
  GameState& g() { return session.game().state; }
  void key(int k) {
    host.press(k);
    host.release(k);
  }
  // Presses Return until a dialogue row waits for a key, `rows` times over.
  void toRow(int rows = 1) {
    for (int n = 0; n < rows; ++n) {
      if (n > 0 || waitingOnRow(g()) != RowWait::none) {
        host.press(VK_RETURN);
        host.ticks(1);
        host.release(VK_RETURN);
      }
      for (int i = 0; i < 4000 && waitingOnRow(g()) == RowWait::none; ++i) {
        if (i % 8 == 7) {
          host.press(VK_RETURN);
          host.ticks(1);
          host.release(VK_RETURN);
        }
        host.ticks(1);
      }
      ASSERT_NE(waitingOnRow(g()), RowWait::none) << "no row came: mode " << number(g().gameMode) << " event "
                                                  << number(g().script.eventNo) << " step " << g().script.scriptStep;
    }
  }
  std::uint64_t state() const { return session.fingerprint(); }
  platform::RecordingMedia& device() {
    return static_cast<platform::RecordingMedia&>(static_cast<platform::JournalMedia&>(media.device()).device());
  }
};

TEST(PlayerMenu, PausesTheGameAndGivesItBackAsItWas) {
  MenuGame t;
  t.toRow(2);
  const std::uint64_t before = t.state();
  const std::int64_t tick = t.session.tick();
  const platform::Surface picture = t.host.window.captureGame();

  t.host.openMenu();
  ASSERT_EQ(t.menu.page(), Page::main);
  EXPECT_NE(t.host.window.cover, nullptr);
  EXPECT_TRUE(t.device().paused());
  // A piece that reaches its end while the menu is open has not ended for the game.
  const bool playing = t.g().musicPlaying;
  t.device().endPiece();
  // Time passes, keys are pressed: the game hears none of it.
  t.host.ticks(100);
  t.key(VK_DOWN);
  t.key(VK_DOWN);
  t.host.wheel(-1);
  t.host.expose();
  EXPECT_EQ(t.session.tick(), tick);
  EXPECT_EQ(t.state(), before);

  EXPECT_EQ(t.g().musicPlaying, playing);
  EXPECT_EQ(t.session.journalText().find("music-end"), std::string::npos);

  // The same request closes it; so does its first item.
  t.host.openMenu();
  EXPECT_EQ(t.menu.page(), Page::closed);
  EXPECT_EQ(t.host.window.cover, nullptr);
  EXPECT_FALSE(t.device().paused());
  t.host.openMenu();
  t.key(VK_RETURN);
  EXPECT_EQ(t.menu.page(), Page::closed);
  EXPECT_EQ(t.state(), before);
  const platform::Surface after = t.host.window.captureGame();
  EXPECT_EQ(frameFingerprint(after), frameFingerprint(picture));
}

TEST(PlayerMenu, TheGamesWordOnItsNextPieceReachesTheDevice) {
  // Through the session's media and the journal's, as in the window.
  MenuGame t;
  t.toRow(2);
  ASSERT_FALSE(t.device().prepared().empty());
  EXPECT_EQ(t.device().prepared().front().rfind("midi\\", 0), 0u) << t.device().prepared().front();
}

TEST(PlayerMenu, HistoryKeepsRowsAndChoicesInOrder) {
  MenuGame t;
  t.toRow(3);
  const auto& entries = t.menu.history().entries();
  ASSERT_GE(entries.size(), 3u);
  EXPECT_FALSE(entries.back().choice);

  // The wheel turned up over a waiting row opens the history; down past the newest closes it.
  t.host.wheel(1);
  EXPECT_EQ(t.menu.page(), Page::history);
  t.host.wheel(-1);
  EXPECT_EQ(t.menu.page(), Page::closed);

  player_menu::History h;
  for (std::size_t i = 0; i < player_menu::History::kKept + 10; ++i) h.row("row " + std::to_string(i));
  h.choice("勝負に出る");
  EXPECT_EQ(h.entries().size(), player_menu::History::kKept);
  EXPECT_EQ(h.entries().front().text, "row 11");
  EXPECT_EQ(h.entries().back(), (player_menu::HistoryEntry{"勝負に出る", true}));
}

TEST(PlayerMenu, SaveAndLoadBringTheMomentBack) {
  MenuGame t;
  t.toRow(2);
  const std::uint64_t saved = t.state();
  const std::int64_t tick = t.session.tick();
  const auto rows = t.menu.history().entries();

  // Menu: save (third item), the first slot.
  t.host.openMenu();
  t.key(VK_DOWN);
  t.key(VK_DOWN);
  t.key(VK_RETURN);
  ASSERT_EQ(t.menu.page(), Page::save);
  EXPECT_EQ(t.menu.cursor(), 1);
  t.key(VK_RETURN);
  EXPECT_EQ(t.menu.dialogText(), "セーブしました。");
  t.key(VK_RETURN);
  t.host.openMenu();

  t.toRow(3);
  ASSERT_NE(t.state(), saved);

  // Load: the newest save is under the cursor.
  t.host.openMenu();
  for (int i = 0; i < 3; ++i) t.key(VK_DOWN);
  t.key(VK_RETURN);
  ASSERT_EQ(t.menu.page(), Page::load);
  EXPECT_EQ(t.menu.cursor(), 1);
  t.key(VK_RETURN);
  ASSERT_TRUE(t.menu.asking());
  t.key(VK_RETURN);  // ロード
  EXPECT_EQ(t.menu.page(), Page::loading);
  t.device().musicCopiedFrom("midi\\temporal.mid", "");
  t.host.ticks(1);
  EXPECT_EQ(t.menu.page(), Page::closed) << t.menu.dialogText();
  // The loaded game's piece starts again, named by its own file should it be damaged.
  EXPECT_TRUE(t.device().piecePlaying());
  EXPECT_TRUE(t.device().copiedFrom().starts_with("midi\\")) << t.device().copiedFrom();
  EXPECT_EQ(t.session.tick(), tick);
  EXPECT_EQ(t.state(), saved);
  EXPECT_EQ(t.menu.history().entries(), rows);
  // And the game goes on from there.
  t.toRow(1);
}

// The menu's items by keys: the main list's n-th item chosen.
void choose(MenuGame& t, int item) {
  t.host.openMenu();
  for (int i = 0; i < item; ++i) t.key(VK_DOWN);
  t.key(VK_RETURN);
}

TEST(PlayerMenu, SettingsReachTheGameItsFilesAndTheJournalAndReplay) {
  MenuGame t;
  t.toRow(1);
  choose(t, 4);
  ASSERT_EQ(t.menu.page(), Page::settings);
  t.key(platform::VK_LEFT);  // music 90 %
  t.key(VK_DOWN);
  t.key(platform::VK_LEFT);  // effects 90 %
  t.key(platform::VK_LEFT);  // effects 80 %
  t.key(VK_DOWN);
  t.key(platform::VK_RIGHT);  // auto-advance short
  t.key(platform::VK_LEFT);   // and off again
  t.key(VK_DOWN);
  t.key(platform::VK_LEFT);  // speed 1
  t.key(VK_DOWN);
  t.key(platform::VK_RIGHT);  // font 1
  t.host.openMenu();

  EXPECT_EQ(loadPreferences(t.folder.path() / "config"), (Preferences{90, 80, 0}));
  EXPECT_EQ(t.g().settings.speedClass, kSpeedMiddle);
  EXPECT_EQ(t.g().settings.fontChoice, kFontGothic);
  EXPECT_EQ(t.folder.read("Speed"), testing_support::speedFile(1, 0, 0));

  // The settings the game saw are in its journal, and a replay comes out where the game is.
  t.toRow(2);
  const std::string journal = t.session.journalText();
  EXPECT_NE(journal.find(" speed 1\n"), std::string::npos);
  EXPECT_NE(journal.find(" font 1\n"), std::string::npos);
  EXPECT_NE(journal.find("# "), std::string::npos);
  const platform::Journal parsed = parseGameJournal(journal);
  TempGameFolder scratch;
  HeadlessReplay replay(parsed, scratch.path());
  replay.run();
  EXPECT_EQ(session::stateFingerprint(replay.game.state, t.session.tick()), t.state());
  EXPECT_EQ(scratch.read("Speed"), t.folder.read("Speed"));
  EXPECT_EQ(scratch.read("fontcfg.txt"), t.folder.read("fontcfg.txt"));
}

// The language row: the menu speaks English at once, the game once the row on show is read;
// the choice is kept in the preferences and journalled, and the journal replays to the game.
TEST(PlayerMenu, TheLanguageChangesTheMenuAtOnceAndTheGameAtItsNextRow) {
  MenuGame t;
  t.toRow(2);
  const std::uint64_t row = frameFingerprint(t.g().s.msgbx);
  choose(t, 4);
  ASSERT_EQ(t.menu.page(), Page::settings);
  for (int i = 0; i < 7; ++i) t.key(VK_DOWN);
  t.key(platform::VK_RIGHT);
  EXPECT_EQ(t.menu.items()[0].label, "Music volume");
  EXPECT_EQ(t.host.language, "en");
  EXPECT_EQ(loadPreferences(t.folder.path() / "config").language, "en");
  t.host.openMenu();
  t.host.ticks(5);
  EXPECT_EQ(frameFingerprint(t.g().s.msgbx), row) << "the row on show stays as it is";
  t.toRow(1);
  EXPECT_EQ(currentLanguage(t.g()), "en");
  EXPECT_TRUE(proportionalText(t.g()));

  const std::string journal = t.session.journalText();
  EXPECT_NE(journal.find(" language 1\n"), std::string::npos);
  const platform::Journal parsed = parseGameJournal(journal);
  TempGameFolder scratch;
  HeadlessReplay replay(parsed, scratch.path());
  replay.run();
  EXPECT_EQ(session::stateFingerprint(replay.game.state, t.session.tick()), t.state());
}

TEST(PlayerMenu, ASaveThatReplaysElsewhereIsRefusedAndTheGameStays) {
  MenuGame t;
  t.toRow(2);
  choose(t, 2);
  t.key(VK_RETURN);  // slot 1
  t.host.openMenu();
  // Another build would replay it to another state: here, the fingerprint says another.
  const fs::path saves = t.folder.path() / "saves";
  SlotEntry entry = readSlot(saves, "1");
  ASSERT_TRUE(entry.save) << entry.error;
  entry.save->fingerprint ^= 1;
  ASSERT_EQ(writeSave(saves, "1", *entry.save), "");
  // A damaged slot beside it is listed as such and refused on its own.
  std::ofstream(saves / "slot2.save") << "dicepalace-save 1\nsaved-at x\n";

  t.toRow(1);
  const std::uint64_t now = t.state();
  const auto rows = t.menu.history().entries();
  choose(t, 3);
  ASSERT_EQ(t.menu.page(), Page::load);
  t.key(VK_RETURN);  // the newest: slot 1
  t.key(VK_RETURN);  // ロード
  t.host.ticks(1);
  EXPECT_EQ(t.menu.page(), Page::load);
  EXPECT_NE(t.menu.dialogText().find("ロードできませんでした"), std::string::npos) << t.menu.dialogText();
  EXPECT_NE(t.menu.dialogText().find("another state"), std::string::npos) << t.menu.dialogText();
  t.key(VK_RETURN);
  t.key(VK_DOWN);
  t.key(VK_RETURN);  // slot 2
  EXPECT_NE(t.menu.dialogText().find("slot2.save"), std::string::npos) << t.menu.dialogText();
  t.host.openMenu();
  EXPECT_EQ(t.state(), now);
  EXPECT_EQ(t.menu.history().entries(), rows);
  t.toRow(1);
}

TEST(PlayerMenu, QuittingMidStoryKeepsAnAutomaticSave) {
  {
    MenuGame t;
    t.toRow(1);
    choose(t, 7);  // 終了
    ASSERT_TRUE(t.menu.asking());
    t.key(platform::VK_LEFT);  // はい
    t.key(VK_RETURN);
    EXPECT_EQ(t.host.quitStatus, 0);
    const SlotEntry automatic = readSlot(t.folder.path() / "saves", "auto");
    ASSERT_TRUE(automatic.save) << automatic.error;
    EXPECT_EQ(automatic.save->fingerprint, t.state());
  }
  {
    MenuGame t;
    t.toRow(1);
    t.host.close();
    EXPECT_TRUE(readSlot(t.folder.path() / "saves", "auto").save);
  }
  {
    // Before the story, nothing to keep.
    MenuGame t;
    t.host.ticks(5);
    t.host.close();
    EXPECT_FALSE(readSlot(t.folder.path() / "saves", "auto").save);
  }
}

TEST(PlayerMenu, AutoAdvanceMovesWaitingRowsOnByItself) {
  MenuGame t(false);
  ASSERT_TRUE(savePreferences(t.folder.path() / "config", {100, 100, 1}));
  PlayerMenu menu(t.host, t.session, {t.folder.path() / "config", t.folder.path() / "saves"});
  t.host.start(menu);
  // Past the title by key, then no key at all.
  for (int i = 0; i < 4000 && waitingOnRow(t.g()) == RowWait::none; ++i) {
    if (i % 8 == 7) t.host.press(VK_RETURN);
    t.host.ticks(1);
    t.host.release(VK_RETURN);
  }
  ASSERT_NE(waitingOnRow(t.g()), RowWait::none);
  const std::size_t rows = menu.history().added();
  t.host.ticks(400);
  EXPECT_GT(menu.history().added(), rows + 3);
}

// A recorded game played again through the menu, which saves at the first moment of each
// kind; every save then loads back to the moment it was made in.
TEST(PlayerMenu, SavesFromEveryKindOfMomentLoadBack) {
  const platform::Journal journal =
      readJournalFile(fs::path(SOURCE_DIR) / "tests" / "journals" / "story-lost-twice.journal");
  TempGameFolder folder;
  platform::HeadlessHost host(folder.path(), std::make_unique<SessionMedia>(std::make_unique<platform::SilentMedia>()));
  restoreJournalFiles(journal, host.folder);
  auto& media = static_cast<SessionMedia&>(host.media());
  Session session(host, media, journal.seed);
  PlayerMenu menu(host, session, {folder.path() / "config", folder.path() / "saves"});
  const GameState* g = nullptr;
  auto key = [&](int k) {
    host.press(k);
    host.release(k);
  };
  struct Moment {
    const char* what;
    bool (*now)(const GameState&);
    std::uint64_t fingerprint = 0;
    std::int64_t tick = -1;
  };
  std::vector<Moment> moments = {
      {"setup", [](const GameState& s) { return s.selectScreen == kScreenSetupFont; }},
      {"dialogue", [](const GameState& s) { return waitingOnRow(s) != RowWait::none; }},
      {"choice", [](const GameState& s) { return s.gameMode == kModeSelecting && s.selectScreen == kScreenChoices; }},
      {"screen effect", [](const GameState& s) { return s.effectType != kEffectNone && s.effectSize > 100; }},
      {"duel wait", [](const GameState& s) { return s.gameMode == kModeDuelWait; }},
      {"duel mid-turn",
       [](const GameState& s) {
         return s.gameMode == kModeSelecting && s.selectScreen == kScreenBoxes && s.duel.safeCount > 0;
       }},
  };
  std::size_t next = 0;
  auto deliverDue = [&] {
    while (next < journal.events.size() && journal.events[next].tick <= session.tick())
      platform::deliver(menu, journal.events[next++]);
  };
  host.start(menu);
  g = &session.game().state;
  deliverDue();
  while (session.tick() < journal.lastTick()) {
    for (std::size_t m = 0; m < moments.size(); ++m) {
      if (moments[m].tick >= 0 || !moments[m].now(*g)) continue;
      moments[m].fingerprint = session.fingerprint();
      moments[m].tick = session.tick();
      host.openMenu();
      key(VK_DOWN);
      key(VK_DOWN);
      key(VK_RETURN);
      for (std::size_t i = 0; i < m; ++i) key(VK_DOWN);
      key(VK_RETURN);  // slot m + 1
      EXPECT_EQ(menu.dialogText(), "セーブしました。") << moments[m].what;
      key(VK_RETURN);
      host.openMenu();
    }
    host.ticks(1);
    deliverDue();
  }
  // The challenge's answer is in the history in its place.
  const auto& entries = menu.history().entries();
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                          [](const player_menu::HistoryEntry& e) { return e.choice && e.text == "勝負に出る"; }));
  for (std::size_t m = 0; m < moments.size(); ++m) {
    SCOPED_TRACE(moments[m].what);
    ASSERT_GE(moments[m].tick, 0) << "never came";
    host.openMenu();
    for (int i = 0; i < 3; ++i) key(VK_DOWN);
    key(VK_RETURN);
    ASSERT_EQ(menu.page(), Page::load);
    while (menu.cursor() > 0) key(platform::VK_UP);
    for (std::size_t i = 0; i <= m; ++i) key(VK_DOWN);  // past the automatic slot
    key(VK_RETURN);
    key(VK_RETURN);  // ロード
    host.ticks(1);
    ASSERT_EQ(menu.page(), Page::closed) << menu.dialogText();
    EXPECT_EQ(session.tick(), moments[m].tick);
    EXPECT_EQ(session.fingerprint(), moments[m].fingerprint);
    EXPECT_TRUE(moments[m].now(session.game().state));
  }
}

// The save made in slot 1 while story-menu-visits was recorded in the window loads here, on
// the headless host, to the state the window's game was in.
TEST(PlayerMenu, ASaveMadeInTheWindowLoadsToItsMoment) {
  const fs::path journals = fs::path(SOURCE_DIR) / "tests" / "journals";
  const std::optional<SaveFile> save = parseSave(testing_support::readFile(journals / "story-menu-visits.slot1.save"));
  ASSERT_TRUE(save);
  MenuGame t;
  t.host.ticks(10);
  EXPECT_EQ(t.session.loadJournal(parseGameJournal(save->journal), save->fingerprint), "");
  EXPECT_EQ(t.session.tick(), save->tick);
  EXPECT_EQ(t.state(), save->fingerprint);
  EXPECT_NE(waitingOnRow(t.g()), RowWait::none);
}

TEST(PlayerMenu, ASaveDuringTheStaffRollLoadsBack) {
  MenuGame t(true, 1);
  auto tap = [&](int k) {
    t.host.press(k);
    t.host.ticks(1);
    t.host.release(k);
    t.host.ticks(3);
  };
  for (int i = 0; i < 3000 && !(t.g().gameMode == kModeSelecting && t.g().selectScreen == kScreenMenu); ++i) {
    if (i % 8 == 7) tap(VK_RETURN);
    t.host.ticks(1);
  }
  ASSERT_EQ(t.g().selectScreen, kScreenMenu);
  for (int i = 0; i < 3; ++i) tap(platform::VK_RIGHT);  // the menu's panels run left to right
  ASSERT_EQ(t.g().menus.menuChoice, kMenuStaffRoll);
  tap(VK_RETURN);
  for (int i = 0; i < 3000 && t.g().gameMode != kModeStaffRoll; ++i) t.host.ticks(1);
  ASSERT_EQ(t.g().gameMode, kModeStaffRoll);
  t.host.ticks(20);
  ASSERT_EQ(t.g().gameMode, kModeStaffRoll);
  const std::uint64_t saved = t.state();
  const std::int64_t tick = t.session.tick();
  choose(t, 2);
  t.key(VK_RETURN);  // slot 1
  t.key(VK_RETURN);
  t.host.openMenu();
  t.host.ticks(20);
  ASSERT_NE(t.state(), saved);
  choose(t, 3);
  t.key(VK_RETURN);
  t.key(VK_RETURN);  // ロード
  t.host.ticks(1);
  ASSERT_EQ(t.menu.page(), Page::closed) << t.menu.dialogText();
  EXPECT_EQ(t.session.tick(), tick);
  EXPECT_EQ(t.state(), saved);
  EXPECT_EQ(t.g().gameMode, kModeStaffRoll);
}

// The menu switched to English on its settings page, and back on its main page.
void speakEnglish(MenuGame& t) {
  choose(t, 4);
  for (int i = 0; i < 7; ++i) t.key(VK_DOWN);
  t.key(platform::VK_RIGHT);
  t.key(VK_SHIFT);
  ASSERT_EQ(t.host.language, "en");
  ASSERT_EQ(t.menu.page(), Page::main);
}

bool inside(const player_menu::Box& inner, const player_menu::Box& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

bool overlap(const player_menu::Box& a, const player_menu::Box& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The characters of a text, its spaces and line breaks left out.
std::string inked(std::string_view text) {
  std::string out;
  for (const std::string& c : platform::splitCodePoints(text))
    if (c != " " && c != "#") out += c;
  return out;
}

// Long questions and messages, in both languages' lettering: the text wraps inside its box
// (a path or a long word anywhere, a sentence at its spaces), the box grows with it as far as
// the picture allows and cuts the rest with an ellipsis, and the buttons stay clear of the
// text and answer a click at their centre.
TEST(PlayerMenu, LongDialogTextsWrapInsideTheirBoxClearOfTheButtons) {
  std::string path = "/home/user/.local/share/dicepalace/saves";
  for (int i = 0; path.size() < 189; ++i) path += "/folder-" + std::to_string(i);
  path = path.substr(0, 189) + "/slot3.save";
  ASSERT_EQ(path.size(), 200u);
  std::string word;
  while (word.size() < 260) word += "Pneumonoultramicroscopicsilicovolcanoconiosis";
  const std::string sentence =
      "The save in slot 3 was written by another build of the game and replays there to another state, so it "
      "cannot be loaded here; the game you are playing stays just as it was.";
  std::string saga = sentence;
  for (int i = 0; i < 12; ++i) saga += " " + sentence;
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> answers;
    bool atSpaces;  // every break falls at a space
    bool cut;       // longer than the picture holds
  };
  const std::vector<Case> cases = {
      {"Japanese refusal",
       "ロードできませんでした。#slot3.save: " + path + ": line 4: the tick is not a number",
       {},
       false,
       false},
      {"English refusal",
       "The save could not be loaded.#slot3.save: " + path + ": line 4: the tick is not a number",
       {"Delete", "Cancel"},
       false,
       false},
      {"unbroken word", word, {"Load", "Delete", "Cancel"}, false, false},
      {"sentence", sentence, {"Yes", "No"}, true, false},
      {"longer than the picture", saga, {"はい", "いいえ"}, true, true},
      {"message longer than the picture", saga, {}, true, true},
  };
  constexpr int kRightMargin = 20;  // the text stops this far short of the box's right edge
  for (const char* language : {"ja", "en"}) {
    MenuGame t;
    t.host.ticks(5);
    if (std::string_view(language) == "en")
      speakEnglish(t);
    else
      t.host.openMenu();
    ASSERT_EQ(t.menu.page(), Page::main);
    player_menu::Lettering lettering(t.session.view());
    lettering.setProportional(std::string_view(language) == "en");
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(language) + ": " + c.what);
      const platform::Surface page = t.host.capture();
      std::optional<int> answer;
      t.menu.ask(c.text, c.answers, [&answer](int a) { answer = a; });
      const PlayerMenu::DialogLayout where = t.menu.dialogLayout();
      const player_menu::Box& box = where.box;
      EXPECT_TRUE(inside(box, {0, 0, platform::kClientWidth, platform::kClientHeight}));

      // Every line fits the box whole, and the lines hold the text, or its start and "…".
      ASSERT_FALSE(where.lines.empty());
      ASSERT_EQ(where.lineBoxes.size(), where.lines.size());
      std::string shown;
      for (std::size_t i = 0; i < where.lines.size(); ++i) {
        const player_menu::Box& line = where.lineBoxes[i];
        EXPECT_TRUE(inside(line, box)) << where.lines[i];
        platform::Surface scratch("line", platform::kClientWidth, 30);
        EXPECT_EQ(lettering.draw(scratch, line.x, 0, where.lines[i], platform::rgb(255, 255, 255), 24,
                                 box.x + box.w - kRightMargin),
                  line.x + line.w)
            << "drawn cut: " << where.lines[i];
        for (const player_menu::PlayerMenu::Item& b : where.buttons)
          EXPECT_FALSE(overlap(line, b.box)) << where.lines[i] << " under " << b.label;
        shown += (i > 0 && c.atSpaces ? " " : "") + where.lines[i];
      }
      if (c.cut) {
        ASSERT_TRUE(shown.ends_with("…")) << shown;
        shown.resize(shown.size() - std::string("…").size());
        EXPECT_EQ(c.text.rfind(shown, 0), 0u) << shown;
        EXPECT_GT(box.h, platform::kClientHeight * 3 / 4) << "the box grows before it cuts";
      } else if (c.atSpaces) {
        EXPECT_EQ(shown, c.text);
      } else {
        EXPECT_EQ(inked(shown), inked(c.text));
      }

      ASSERT_EQ(where.buttons.size(), c.answers.size());
      for (const player_menu::PlayerMenu::Item& b : where.buttons) EXPECT_TRUE(inside(b.box, box)) << b.label;
      EXPECT_EQ(t.menu.items().size(), c.answers.size());

      // The picture: outside the box, the page as it was; inside, the text's bright ink only
      // on its lines (the buttons' labels in theirs), and some on every line.
      const platform::Surface shot = t.host.capture();
      int changedOutside = 0, stray = 0;
      std::vector<int> lineInk(where.lines.size(), 0);
      for (int y = 0; y < platform::kClientHeight; ++y)
        for (int x = 0; x < platform::kClientWidth; ++x) {
          if (!box.contains(x, y)) {
            changedOutside += shot.at(x, y) != page.at(x, y);
            continue;
          }
          const platform::Pixel p = shot.at(x, y);
          if (std::min({p >> 16 & 255, p >> 8 & 255, p & 255}) < 160) continue;
          bool placed = false;
          for (std::size_t i = 0; i < where.lineBoxes.size(); ++i)
            if (where.lineBoxes[i].contains(x, y)) placed = true, ++lineInk[i];
          for (const player_menu::PlayerMenu::Item& b : where.buttons) placed = placed || b.box.contains(x, y);
          stray += !placed;
        }
      EXPECT_EQ(changedOutside, 0);
      EXPECT_EQ(stray, 0);
      for (std::size_t i = 0; i < lineInk.size(); ++i) EXPECT_GT(lineInk[i], 0) << where.lines[i];

      // Each button answers a click at its centre; a message goes at a click anywhere.
      for (std::size_t i = 0; i < where.buttons.size(); ++i) {
        if (i > 0) t.menu.ask(c.text, c.answers, [&answer](int a) { answer = a; });
        const player_menu::Box b = t.menu.items()[i].box;
        t.host.click(b.x + b.w / 2, b.y + b.h / 2);
        EXPECT_FALSE(t.menu.asking());
        EXPECT_EQ(answer.value_or(-1), int(i)) << where.buttons[i].label;
      }
      if (where.buttons.empty()) {
        t.host.click(box.x + box.w / 2, box.y + box.h / 2);
        EXPECT_FALSE(t.menu.asking());
      }
      ASSERT_EQ(t.menu.page(), Page::main);
    }
  }
}

TEST(PlayerMenu, PointerAndWheelWorkTheMenu) {
  MenuGame t;
  t.toRow(1);
  t.host.openMenu();
  // The wheel moves the cursor; a hover takes it; a click decides.
  t.host.wheel(-2);
  EXPECT_EQ(t.menu.cursor(), 2);
  const auto centre = [](const player_menu::Box& b) { return std::pair{b.x + b.w / 2, b.y + b.h / 2}; };
  const auto [hx, hy] = centre(t.menu.items()[1].box);
  t.host.pointTo(hx, hy);
  EXPECT_EQ(t.menu.cursor(), 1);
  t.host.click(hx, hy);
  EXPECT_EQ(t.menu.page(), Page::history);
  const auto [bx, by] = centre(t.menu.items()[0].box);
  t.host.click(bx, by);  // 戻る
  EXPECT_EQ(t.menu.page(), Page::main);
  // Settings by mouse: the arrow before a value lowers it, the rest of its row raises it.
  const auto [sx, sy] = centre(t.menu.items()[4].box);
  t.host.click(sx, sy);
  ASSERT_EQ(t.menu.page(), Page::settings);
  const player_menu::Box music = t.menu.items()[0].box;
  t.host.click(305, music.y + music.h / 2);
  t.host.click(305, music.y + music.h / 2);
  EXPECT_EQ(t.menu.preferences().musicVolume, 80);
  t.host.click(600, music.y + music.h / 2);
  EXPECT_EQ(t.menu.preferences().musicVolume, 90);
  EXPECT_EQ(t.device().musicVolume(), 90);
  const auto [ex, ey] = centre(t.menu.items().back().box);
  t.host.click(ex, ey);  // 戻る
  EXPECT_EQ(t.menu.page(), Page::main);
  const auto [rx, ry] = centre(t.menu.items()[0].box);
  t.host.click(rx, ry);  // 続ける
  EXPECT_EQ(t.menu.page(), Page::closed);
}

// A save made in slot 1 and the menu closed again.
void saveInSlot1(MenuGame& t) {
  choose(t, 2);
  t.key(VK_RETURN);
  ASSERT_EQ(t.menu.dialogText(), "セーブしました。");
  t.key(VK_RETURN);
  t.host.openMenu();
}

// Loads the newest save; the load runs on the next tick.
void loadNewest(MenuGame& t) {
  choose(t, 3);
  ASSERT_EQ(t.menu.page(), Page::load);
  t.key(VK_RETURN);
  t.key(VK_RETURN);  // ロード
  ASSERT_EQ(t.menu.page(), Page::loading);
}

// What the player has earned belongs to the player: a load never lowers it, in the game or in
// its files, whether the player's files or the running game hold it; a stranger's save may
// raise it. A save made after such a load replays to its moment.
TEST(PlayerMenu, ALoadNeverLowersTheProgressThePlayerHolds) {
  struct Case {
    const char* name;
    int savedWith;          // the flags when the save was made (both or neither)
    bool inFiles, inState;  // where the player holds both flags at the load
    bool progressEvent;     // the journal records the raise
  };
  const Case cases[] = {
      {"the files hold the flags the save lacks", 0, true, false, true},
      {"the running game holds them, its files not yet", 0, false, true, true},
      {"a stranger's save raises the player's", 1, false, false, false},
      {"both hold them already", 1, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuGame t(true, c.savedWith);
    t.toRow(2);
    const std::uint64_t saved = t.state();
    saveInSlot1(t);
    t.toRow(1);
    t.folder.write("Speed", testing_support::speedFile(2, c.inFiles, c.inFiles));
    t.g().settings.challengeSeen = c.inState ? kChallengeSeen : kChallengeNotSeen;
    t.g().settings.gameCleared = c.inState ? kGameCleared : kGameNotCleared;

    loadNewest(t);
    t.host.ticks(1);
    ASSERT_EQ(t.menu.page(), Page::closed) << t.menu.dialogText();
    EXPECT_EQ(t.state(), saved);
    EXPECT_EQ(t.g().settings.challengeSeen, kChallengeSeen);
    EXPECT_EQ(t.g().settings.gameCleared, kGameCleared);
    EXPECT_EQ(t.folder.read("Speed"), testing_support::speedFile(2, 1, 1));
    EXPECT_EQ(t.session.journalText().find(" progress 3\n") != std::string::npos, c.progressEvent);

    // The journal from here on replays to the game as it is, flags and all.
    t.toRow(1);
    const platform::Journal journal = parseGameJournal(t.session.journalText());
    TempGameFolder scratch;
    HeadlessReplay replay(journal, scratch.path());
    replay.run();
    EXPECT_EQ(session::stateFingerprint(replay.game.state, t.session.tick()), t.state());
    EXPECT_EQ(replay.game.state.settings.gameCleared, kGameCleared);
    EXPECT_EQ(scratch.read("Speed"), t.folder.read("Speed"));
  }
}

// A long load goes in slices with the page in front and the game held as it was between them;
// Esc, the button or a pad's Back cancels it without a trace, and a load begun again ends.
TEST(PlayerMenu, ALoadInSlicesShowsHowFarItIsAndCanBeCancelled) {
  MenuGame t;
  t.toRow(3);
  const std::uint64_t saved = t.state();
  saveInSlot1(t);
  t.toRow(2);
  const std::uint64_t now = t.state();
  const std::int64_t tick = t.session.tick();
  const auto rows = t.menu.history().entries();
  t.host.workSlice = 1;

  for (const bool byPointer : {false, true}) {
    loadNewest(t);
    // The save is read on a thread of its own; the replay then goes a run of ticks at a time.
    for (int i = 0; i < 1000 && t.session.loadFraction() == 0.0; ++i) t.host.ticks(1);
    ASSERT_EQ(t.menu.page(), Page::loading);
    ASSERT_TRUE(t.session.loading());
    EXPECT_GT(t.session.loadFraction(), 0.0);
    EXPECT_LT(t.session.loadFraction(), 1.0);
    // Between the slices the running game is as it was.
    EXPECT_EQ(t.state(), now);
    if (byPointer) {
      const auto items = t.menu.items();
      ASSERT_EQ(items.size(), 1u);
      const auto& b = items[0].box;
      t.host.click(b.x + b.w / 2, b.y + b.h / 2);
    } else {
      t.host.openMenu();  // Esc
    }
    EXPECT_EQ(t.menu.page(), Page::load);
    EXPECT_FALSE(t.session.loading());
    EXPECT_EQ(t.state(), now);
    EXPECT_EQ(t.session.tick(), tick);
    EXPECT_EQ(t.menu.history().entries(), rows);
    t.host.openMenu();
  }

  loadNewest(t);
  for (int i = 0; i < 10000 && t.menu.page() == Page::loading; ++i) t.host.ticks(1);
  EXPECT_EQ(t.menu.page(), Page::closed) << t.menu.dialogText();
  EXPECT_EQ(t.state(), saved);
  t.toRow(1);
}

// A save whose header names another tick than its journal's end is refused before anything
// replays, naming both.
TEST(PlayerMenu, ASaveWhoseTickIsNotItsJournalsEndIsRefusedAtOnce) {
  MenuGame t;
  t.toRow(2);
  saveInSlot1(t);
  const fs::path saves = t.folder.path() / "saves";
  SlotEntry entry = readSlot(saves, "1");
  ASSERT_TRUE(entry.save) << entry.error;
  entry.save->tick += 100000;
  ASSERT_EQ(writeSave(saves, "1", *entry.save), "");
  t.toRow(1);
  const std::uint64_t now = t.state();
  loadNewest(t);
  t.host.ticks(1);
  EXPECT_EQ(t.menu.page(), Page::load);
  EXPECT_NE(t.menu.dialogText().find("its journal ends at tick"), std::string::npos) << t.menu.dialogText();
  EXPECT_FALSE(t.session.loading());
  t.host.openMenu();
  EXPECT_EQ(t.state(), now);
}

}  // namespace

// Every page has one record, and what the record says holds on the page: its items lie inside
// the picture apart from each other, the cursor opens on one it may take, and the pointer hits
// each such item where it is drawn.
TEST(PlayerMenu, EveryPageIsOneRecordItsItemsWhereThePointerFindsThem) {
  MenuGame t;
  t.toRow(1);
  std::set<Page> seen;
  for (const player_menu::MenuPage* p : player_menu::menuPages()) {
    SCOPED_TRACE(int(p->page));
    EXPECT_TRUE(seen.insert(p->page).second) << "two records for one page";
    EXPECT_EQ(player_menu::menuPage(p->page), p);
    ASSERT_NE(p->items, nullptr);
    if (p->page == Page::loading) continue;  // opened only by a load
    t.host.openMenu();
    t.menu.go(p->page);
    ASSERT_EQ(t.menu.page(), p->page);
    const std::vector<PlayerMenu::Item> items = t.menu.items();
    ASSERT_FALSE(items.empty());
    EXPECT_GE(t.menu.cursor(), p->firstItem);
    EXPECT_LT(t.menu.cursor(), int(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
      const player_menu::Box& b = items[i].box;
      EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= platform::kClientWidth && b.y + b.h <= platform::kClientHeight)
          << items[i].label;
      for (std::size_t j = 0; j < i; ++j) {
        const player_menu::Box& o = items[j].box;
        EXPECT_FALSE(b.x < o.x + o.w && o.x < b.x + b.w && b.y < o.y + o.h && o.y < b.y + b.h)
            << items[i].label << " over " << items[j].label;
      }
      if (p->hasCursor && int(i) >= p->firstItem) {
        t.host.pointTo(b.x + b.w / 2, b.y + b.h / 2);
        EXPECT_EQ(t.menu.cursor(), int(i)) << items[i].label;
      }
    }
    t.host.openMenu();
    ASSERT_EQ(t.menu.page(), Page::closed);
  }
  for (int page = int(Page::main); page <= int(Page::loading); ++page)
    EXPECT_NE(player_menu::menuPage(Page(page)), nullptr) << page;
}

// H, the middle button and a pad's Y show the picture whole: the game's own layer, without the
// message window or any overlay, the game waiting. Any key, click, button or the wheel brings
// the window back and does nothing else; the game never hears the keys that hid or showed it.
TEST(PlayerMenu, ThePictureShowsWholeUntilAnyInput) {
  using Extra = platform::Handlers::Extra;
  struct Case {
    const char* what;
    std::function<void(MenuGame&)> hide, show;
  } cases[] = {
      {"H, then Return", [](MenuGame& t) { t.key('H'); }, [](MenuGame& t) { t.key(VK_RETURN); }},
      {"the middle button, then a click",
       [](MenuGame& t) {
         t.host.extra(Extra::middleButton, true);
         t.host.extra(Extra::middleButton, false);
       },
       [](MenuGame& t) { t.host.click(300, 300); }},
      {"a pad's Y, then its A (Return)",
       [](MenuGame& t) {
         t.host.extra(Extra::padY, true);
         t.host.extra(Extra::padY, false);
       },
       [](MenuGame& t) { t.key(VK_RETURN); }},
      {"H, then the wheel", [](MenuGame& t) { t.key('H'); }, [](MenuGame& t) { t.host.wheel(1); }},
      {"H, then Esc", [](MenuGame& t) { t.key('H'); }, [](MenuGame& t) { t.host.openMenu(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuGame t;
    t.toRow(2);
    const std::size_t rows = t.menu.history().added();
    const std::string journal = t.session.journalText();
    const platform::Surface before = t.host.capture();
    c.hide(t);
    ASSERT_TRUE(t.menu.hidden());
    // The picture is the game's layer alone: the message window is gone from it.
    const platform::Surface whole = t.host.capture();
    int covered = 0;
    for (int y = 0; y < platform::kClientHeight; ++y)
      for (int x = 0; x < platform::kClientWidth; ++x) {
        ASSERT_EQ(whole.at(x, y), t.host.window.layer.at(x, y)) << x << "," << y;
        covered += whole.at(x, y) != before.at(x, y);
      }
    EXPECT_GT(covered, 20000) << "the message window was over the picture";
    // The game waits: no tick reaches it.
    const std::uint64_t state = t.state();
    t.host.ticks(40);
    EXPECT_EQ(t.state(), state);
    c.show(t);
    EXPECT_FALSE(t.menu.hidden());
    EXPECT_EQ(t.menu.page(), Page::closed);
    t.host.ticks(2);
    EXPECT_EQ(t.menu.history().added(), rows) << "the input that showed the window moved no row on";
    // The journal has the menu's notes, and no input of the game's.
    const std::string added = t.session.journalText().substr(journal.size());
    EXPECT_EQ(added.find("key-"), std::string::npos) << added;
    EXPECT_EQ(added.find("pointer-"), std::string::npos) << added;
  }
}

// A turns the automatic advance on (at the shortest delay while the setting is off) and off, a
// mark in the corner saying so; the game never hears the A.
TEST(PlayerMenu, ATurnsTheAutomaticAdvanceOnAndOff) {
  MenuGame t;
  t.toRow(1);
  ASSERT_EQ(t.menu.preferences().autoAdvance, 0);
  EXPECT_EQ(t.menu.mark(), nullptr);
  const std::size_t rows = t.menu.history().added();
  t.key('A');
  ASSERT_TRUE(t.menu.autoAdvancing());
  ASSERT_NE(t.menu.mark(), nullptr);
  // The mark lies in the top right corner, over the picture.
  const platform::Surface& mark = *t.menu.mark();
  EXPECT_EQ(mark.left + mark.width() + 8, platform::kClientWidth);
  EXPECT_EQ(t.host.capture().at(mark.left + mark.width() / 2, mark.top + 1), mark.at(mark.width() / 2, 1));
  EXPECT_EQ(t.menu.history().added(), rows) << "A is no key of the game's";
  for (int i = 0; i < 200 && t.menu.history().added() == rows; ++i) t.host.ticks(1);
  EXPECT_GT(t.menu.history().added(), rows) << "a row moves on by itself";
  t.key('A');
  EXPECT_FALSE(t.menu.autoAdvancing());
  EXPECT_EQ(t.menu.mark(), nullptr);
  t.toRow(1);
  const std::size_t stopped = t.menu.history().added();
  t.host.ticks(200);
  EXPECT_EQ(t.menu.history().added(), stopped);
  EXPECT_EQ(t.menu.preferences().autoAdvance, 0) << "the setting is the player's own";
}

// F12 and Print Screen save the game's picture (no menu, no mark) at the window's whole multiple
// in the pictures folder, and a notice names the file; the game hears neither key.
TEST(PlayerMenu, AScreenshotIsTheGamesPictureAtTheWindowsMultiple) {
  MenuGame t;
  t.toRow(1);
  t.host.setWindowScale(2);
  const platform::Surface game = t.host.window.captureGame();
  const std::size_t rows = t.menu.history().added();
  t.key(platform::VK_F12);
  t.key(platform::VK_SNAPSHOT);
  EXPECT_EQ(t.menu.history().added(), rows);
  std::vector<fs::path> shots;
  for (const auto& e : fs::directory_iterator(t.folder.path() / "Pictures" / "dicepalace")) shots.push_back(e.path());
  ASSERT_EQ(shots.size(), 2u);
  // The second in the same second takes the next name, and the notice names it.
  std::sort(shots.begin(), shots.end());
  EXPECT_EQ(shots[0].extension(), ".png");
  EXPECT_TRUE(shots[0].stem().string().ends_with("-2")) << shots[0];
  EXPECT_NE(t.menu.notice().find(shots[0].filename().string()), std::string::npos) << t.menu.notice();
  std::ifstream in(shots[0], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  platform::Surface read;
  ASSERT_EQ(platform::decodePng(bytes, read), "");
  ASSERT_EQ(read.width(), 2 * platform::kClientWidth);
  ASSERT_EQ(read.height(), 2 * platform::kClientHeight);
  for (int y = 0; y < platform::kClientHeight; y += 5)
    for (int x = 0; x < platform::kClientWidth; x += 5) {
      ASSERT_EQ(read.at(2 * x, 2 * y), game.at(x, y)) << x << "," << y;
      ASSERT_EQ(read.at(2 * x + 1, 2 * y + 1), game.at(x, y)) << x << "," << y;
    }
  // The notice fades and goes.
  t.host.ticks(80);
  EXPECT_EQ(t.menu.notice(), "");
  EXPECT_EQ(t.menu.mark(), nullptr);
}

// At the game's main menu, while a save exists, a Continue button lies in the bottom right
// corner; it, C and a pad's X open the newest save's question, and loading it brings its moment
// back. Without a save there is no button, and C does nothing.
TEST(PlayerMenu, ContinueLoadsTheNewestSaveFromTheMainMenu) {
  using Extra = platform::Handlers::Extra;
  struct Case {
    const char* what;
    std::function<void(MenuGame&)> ask;
  } cases[] = {
      {"C", [](MenuGame& t) { t.key('C'); }},
      {"a pad's X",
       [](MenuGame& t) {
         t.host.extra(Extra::padX, true);
         t.host.extra(Extra::padX, false);
       }},
      {"a click on the button",
       [](MenuGame& t) {
         const platform::Surface& b = *t.menu.continueButton();
         t.host.click(b.left + b.width() / 2, b.top + b.height() / 2);
       }},
  };
  // Return pressed for a tick now and then until the game's main menu is up.
  const auto toMainMenu = [](MenuGame& t) {
    for (int i = 0; i < 3000 && !(t.g().gameMode == kModeSelecting && t.g().selectScreen == kScreenMenu); ++i) {
      if (i % 8 == 7) {
        t.host.press(VK_RETURN);
        t.host.ticks(1);
        t.host.release(VK_RETURN);
      }
      t.host.ticks(1);
    }
    t.host.ticks(1);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuGame t;
    toMainMenu(t);
    ASSERT_EQ(t.g().selectScreen, kScreenMenu);
    EXPECT_EQ(t.menu.continueButton(), nullptr);
    t.key('C');
    EXPECT_EQ(t.menu.page(), Page::closed);
    // A save in the story, then back at the main menu by a new game in the same folders.
    t.toRow(2);
    const std::uint64_t saved = t.state();
    saveInSlot1(t);
    ASSERT_EQ(t.menu.page(), Page::closed);
    MenuGame again(false);
    fs::copy(t.folder.path() / "saves", again.folder.path() / "saves");
    again.host.start(again.menu);
    toMainMenu(again);
    ASSERT_NE(again.menu.continueButton(), nullptr);
    const platform::Surface& b = *again.menu.continueButton();
    EXPECT_EQ(b.left + b.width() + 8, platform::kClientWidth);
    EXPECT_EQ(b.top + b.height() + 8 + PlayerMenu::kBarHeight, platform::kClientHeight) << "clear of the quick bar";
    c.ask(again);
    ASSERT_EQ(again.menu.page(), Page::load);
    ASSERT_EQ(again.menu.dialogText(), "このセーブをロードしますか？");
    again.key(VK_RETURN);  // ロード
    ASSERT_EQ(again.menu.page(), Page::loading);
    again.host.ticks(1);
    EXPECT_EQ(again.menu.page(), Page::closed);
    EXPECT_EQ(again.state(), saved);
    EXPECT_EQ(again.menu.continueButton(), nullptr) << "no button in the story";
  }
}

// A game in the folders of another that was played before: its rows read come with it.
std::unique_ptr<MenuGame> playedAgain(const MenuGame& before) {
  auto again = std::make_unique<MenuGame>(false);
  const fs::path rows = before.folder.path() / kReadRowsFile;
  if (fs::exists(rows)) fs::copy_file(rows, again->folder.path() / kReadRowsFile);
  again->host.start(again->menu);
  return again;
}

// Return for a tick now and then until a story choice waits.
void toChoice(MenuGame& t) {
  for (int i = 0; i < 20000 && !(t.g().gameMode == kModeSelecting && t.g().selectScreen == kScreenChoices); ++i) {
    if (i % 6 == 5) {
      t.host.press(VK_RETURN);
      t.host.ticks(1);
      t.host.release(VK_RETURN);
    }
    t.host.ticks(1);
  }
  ASSERT_EQ(t.g().selectScreen, kScreenChoices);
}

// The rows read are the player's across plays: kept in the user's file when the game ends,
// and read by the next one.
TEST(PlayerMenu, TheRowsReadAreRememberedAcrossPlays) {
  MenuGame t;
  t.toRow(4);
  EXPECT_EQ(t.menu.readRows().keys().size(), 4u);
  EXPECT_TRUE(t.menu.readRows().has("scene 0, row 0"));
  t.host.close();
  auto again = playedAgain(t);
  EXPECT_EQ(again->menu.readRows().keys(), t.menu.readRows().keys());
}

// Skipping runs the game's time fast and moves every row read before on by itself; it stops by
// itself at the first row not read before and at a story choice; turned on by Tab (or a pad's
// left shoulder) it then ends, held by Ctrl (or the right shoulder) it goes on past the stop
// once the player moves on.
TEST(PlayerMenu, SkipRunsThroughRowsReadAndStopsAtTheFirstUnreadRowAndAtAChoice) {
  using Extra = platform::Handlers::Extra;
  MenuGame first;
  first.toRow(6);
  first.host.close();

  struct Case {
    const char* what;
    std::function<void(MenuGame&)> start;
    bool held;
  } cases[] = {
      {"Tab", [](MenuGame& t) { t.key(platform::VK_TAB); }, false},
      {"a pad's left shoulder",
       [](MenuGame& t) {
         t.host.extra(Extra::padLeftShoulder, true);
         t.host.extra(Extra::padLeftShoulder, false);
       },
       false},
      {"Ctrl held", [](MenuGame& t) { t.host.extra(Extra::ctrl, true); }, true},
      {"a pad's right shoulder held", [](MenuGame& t) { t.host.extra(Extra::padRightShoulder, true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto again = playedAgain(first);
    MenuGame& t = *again;
    t.toRow(1);
    const int before = t.session.tick();
    c.start(t);
    EXPECT_TRUE(t.menu.skipping());
    ASSERT_NE(t.menu.mark(), nullptr) << "the mark shows while skipping";
    t.host.ticks(1);
    // At the seventh row, the first not read before, the game waits for the player.
    EXPECT_EQ(t.menu.history().entries().size(), 7u);
    EXPECT_NE(t.session.view().rowWait(), view::RowWait::none);
    EXPECT_GT(t.session.tick() - before, 20) << "the game's time ran fast";
    EXPECT_EQ(t.menu.skipping(), c.held);
    if (!c.held) {
      EXPECT_EQ(t.menu.mark(), nullptr);
    }
    // The player reads on to the first choice, unskipped or with skip held.
    if (c.held) {
      t.host.extra(Extra::ctrl, false);
      t.host.extra(Extra::padRightShoulder, false);
    }
    toChoice(t);
    EXPECT_FALSE(t.menu.skipping());
  }

  // A second play skips from the start to the choice.
  MenuGame readToChoice;
  toChoice(readToChoice);
  readToChoice.host.close();
  auto third = playedAgain(readToChoice);
  third->toRow(1);
  third->key(platform::VK_TAB);
  third->host.ticks(1);
  EXPECT_EQ(third->g().selectScreen, kScreenChoices);
  EXPECT_EQ(third->g().gameMode, kModeSelecting);
  EXPECT_FALSE(third->menu.skipping()) << "skipping turned on ends at a choice";
  EXPECT_EQ(third->menu.history().entries().size(), readToChoice.menu.history().entries().size());
}

// Any key or click but the one that skips stops skipping, and does nothing else; the setting
// "skip unread rows too" goes past rows not read before.
TEST(PlayerMenu, AnyOtherInputStopsSkippingAndUnreadRowsAreSkippedWhenAsked) {
  MenuGame t;
  t.toRow(1);
  t.key(platform::VK_TAB);
  EXPECT_TRUE(t.menu.skipping());
  t.host.ticks(1);
  EXPECT_FALSE(t.menu.skipping()) << "the row on show was not read before: skipping ended there";
  const std::size_t rows = t.menu.history().added();

  choose(t, 4);
  for (int i = 0; i < 8; ++i) t.key(VK_DOWN);
  t.key(platform::VK_RIGHT);  // skip unread rows too
  t.host.openMenu();
  ASSERT_EQ(t.menu.page(), Page::closed);
  EXPECT_EQ(t.menu.preferences().skipUnread, 1);
  EXPECT_EQ(loadPreferences(t.folder.path() / "config").skipUnread, 1);
  t.host.workSlice = 3;  // a few ticks at a time, so that a key can come between
  t.key(platform::VK_TAB);
  for (int i = 0; i < 100 && t.menu.history().added() < rows + 2; ++i) t.host.ticks(1);
  EXPECT_TRUE(t.menu.skipping());
  const std::size_t skipped = t.menu.history().added();
  EXPECT_GT(skipped, rows);
  t.key(VK_RETURN);
  EXPECT_FALSE(t.menu.skipping());
  t.host.ticks(3);
  EXPECT_LE(t.menu.history().added(), skipped + 1) << "the Return that stopped skipping moved no row on";
}

// F5 saves to the quick slot with a notice in the corner, the game running on; F9 loads it,
// asked first in the middle of the story. The quick slot is listed for loading once it holds
// a save, after the automatic one, and never for saving.
TEST(PlayerMenu, QuickSaveAndQuickLoadComeBackToTheMoment) {
  MenuGame t;
  t.toRow(1);
  t.key(platform::VK_F9);
  EXPECT_EQ(t.menu.page(), Page::closed) << "nothing to load yet";
  EXPECT_EQ(t.menu.notice(), "クイックセーブはまだありません。");
  t.toRow(2);
  const std::uint64_t saved = t.state();
  const std::int64_t tick = t.session.tick();
  const std::size_t rows = t.menu.history().added();
  t.key(platform::VK_F5);
  EXPECT_EQ(t.menu.page(), Page::closed);
  EXPECT_EQ(t.menu.notice(), "セーブしました。");
  EXPECT_EQ(t.menu.history().added(), rows) << "F5 is no key of the game's";
  ASSERT_TRUE(fs::exists(t.folder.path() / "saves" / "quick.save"));

  choose(t, 2);
  ASSERT_EQ(t.menu.page(), Page::save);
  for (const PlayerMenu::Item& i : t.menu.items()) EXPECT_NE(i.label, "quick");
  t.key(VK_SHIFT);
  t.key(VK_SHIFT);

  t.toRow(3);
  t.key(platform::VK_F9);
  ASSERT_EQ(t.menu.page(), Page::load);
  ASSERT_GE(t.menu.slots().size(), 2u);
  EXPECT_EQ(t.menu.slots()[1].slot, "quick");
  EXPECT_EQ(t.menu.cursor(), 1);
  ASSERT_EQ(t.menu.dialogText(), "このセーブをロードしますか？");
  t.key(VK_RETURN);  // ロード
  t.host.ticks(1);
  ASSERT_EQ(t.menu.page(), Page::closed);
  EXPECT_EQ(t.session.tick(), tick);
  EXPECT_EQ(t.state(), saved);
}

// タイトルへ, asked first, keeps the automatic save as quitting does and starts the game over
// from its notice, as a fresh start would: the player's files and rows read as they are.
TEST(PlayerMenu, BackToTheTitleStartsOverKeepingTheAutomaticSave) {
  MenuGame t(true, 1);
  t.toRow(3);
  const std::string speed = t.folder.read("Speed");
  const std::size_t read = t.menu.readRows().keys().size();
  choose(t, 6);
  ASSERT_EQ(t.menu.dialogText(), "タイトル画面に戻りますか？");
  t.key(VK_RETURN);  // いいえ
  EXPECT_EQ(t.menu.page(), Page::main);
  t.key(VK_RETURN);  // タイトルへ again
  t.key(platform::VK_LEFT);
  t.key(VK_RETURN);  // はい
  ASSERT_EQ(t.menu.page(), Page::loading);
  t.host.ticks(1);
  ASSERT_EQ(t.menu.page(), Page::closed) << t.menu.dialogText();
  EXPECT_TRUE(fs::exists(t.folder.path() / "saves" / "auto.save"));
  EXPECT_EQ(t.g().gameMode, kModeEvent);
  EXPECT_EQ(t.g().script.eventNo, kEventNotice);
  EXPECT_TRUE(t.menu.history().entries().empty());
  EXPECT_EQ(t.folder.read("Speed"), speed);
  EXPECT_EQ(t.g().settings.gameCleared, kGameCleared);
  EXPECT_EQ(t.menu.readRows().keys().size(), read);
  // And the story is played again from there; its journal replays to where the game is.
  t.toRow(1);
  const platform::Journal parsed = parseGameJournal(t.session.journalText());
  TempGameFolder scratch;
  HeadlessReplay replay(parsed, scratch.path());
  replay.run();
  EXPECT_EQ(session::stateFingerprint(replay.game.state, t.session.tick()), t.state());
}

// A row of the history can be chosen (↑ from the newest, a click) and gone back to: the game is
// where it stood when that row first waited, checked by its fingerprint, and what came after
// is gone; the story goes on from there as it went. Rows from before a load can be gone back
// to as well.
TEST(PlayerMenu, GoingBackToARowOfTheHistoryPutsTheGameWhereItStood) {
  MenuGame t;
  t.toRow(5);
  const std::vector<player_menu::HistoryEntry> rows(t.menu.history().entries().begin(),
                                                    t.menu.history().entries().end());
  ASSERT_EQ(rows.size(), 5u);
  std::vector<PlayerMenu::Moment> at;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_NE(t.menu.momentOf(i), nullptr) << i;
    at.push_back(*t.menu.momentOf(i));
  }
  const auto historyIs = [&t, &rows](std::size_t n) {
    const auto& now = t.menu.history().entries();
    ASSERT_EQ(now.size(), n);
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(now[i], rows[i]) << i;
  };

  // By keys: the third row.
  t.key(platform::VK_PRIOR);
  ASSERT_EQ(t.menu.page(), Page::history);
  for (int i = 0; i < 3; ++i) t.key(platform::VK_UP);
  EXPECT_EQ(t.menu.chosenLine(), 2);
  t.key(VK_RETURN);
  ASSERT_EQ(t.menu.dialogText(), "この行まで戻りますか？#この後の進み具合は失われます。");
  t.key(platform::VK_LEFT);
  t.key(VK_RETURN);  // はい
  ASSERT_EQ(t.menu.page(), Page::loading);
  t.host.ticks(1);
  ASSERT_EQ(t.menu.page(), Page::closed) << t.menu.dialogText();
  EXPECT_EQ(t.session.tick(), at[2].tick);
  EXPECT_EQ(t.state(), at[2].fingerprint);
  EXPECT_NE(t.session.view().rowWait(), view::RowWait::none);
  historyIs(3);
  t.toRow(1);
  historyIs(4);

  // Before a load: a save at the fourth row, the game played on, the save loaded, and the
  // first row gone back to by a click.
  saveInSlot1(t);
  t.toRow(2);
  loadNewest(t);
  t.host.ticks(1);
  ASSERT_EQ(t.menu.page(), Page::closed);
  historyIs(4);
  ASSERT_NE(t.menu.momentOf(0), nullptr) << "the replay of a load tells the rows' moments too";
  t.key(platform::VK_PRIOR);
  ASSERT_EQ(t.menu.page(), Page::history);
  // The oldest row's line, the first from the top of the view that answers a click.
  bool asked = false;
  for (int line = 0; line < 14 && !asked; ++line) {
    t.host.click(100, 72 + line * 30 + 10);
    asked = t.menu.asking();
  }
  ASSERT_TRUE(asked) << "no row answered a click";
  EXPECT_EQ(t.menu.chosenLine(), 0);
  t.key(platform::VK_LEFT);
  t.key(VK_RETURN);  // はい
  t.host.ticks(1);
  ASSERT_EQ(t.menu.page(), Page::closed) << t.menu.dialogText();
  EXPECT_EQ(t.session.tick(), at[0].tick);
  EXPECT_EQ(t.state(), at[0].fingerprint);
  historyIs(1);
}

// The quick bar comes while the pointer rests in the picture's lowest strip (or always, as a
// setting) and goes when it leaves; each button does what its key does, and a click on it is
// not the game's.
TEST(PlayerMenu, TheQuickBarShowsAtTheBottomEdgeAndItsButtonsDoWhatTheirKeysDo) {
  MenuGame t;
  t.toRow(3);
  EXPECT_EQ(t.menu.quickBar(), nullptr);
  const int low = platform::kClientHeight - 5;
  const auto centreOf = [](std::size_t i) {
    const player_menu::Box b = PlayerMenu::barButton(i);
    return std::pair{b.x + b.w / 2, b.y + b.h / 2};
  };
  t.host.pointTo(300, low);
  ASSERT_NE(t.menu.quickBar(), nullptr);
  EXPECT_EQ(t.menu.quickBar()->top + t.menu.quickBar()->height(), platform::kClientHeight);
  t.host.pointTo(300, 200);
  EXPECT_EQ(t.menu.quickBar(), nullptr) << "away from the strip, the bar goes";

  const std::size_t rows = t.menu.history().added();
  const auto press = [&](std::size_t button) {
    const auto [x, y] = centreOf(button);
    t.host.pointTo(x, y);
    t.host.click(x, y);
  };
  press(3);  // オート
  EXPECT_TRUE(t.menu.autoAdvancing());
  press(3);
  EXPECT_FALSE(t.menu.autoAdvancing());
  press(4);  // Qセーブ
  EXPECT_TRUE(fs::exists(t.folder.path() / "saves" / "quick.save"));
  EXPECT_EQ(t.menu.history().added(), rows) << "no click on the bar moved a row on";
  press(1);  // 履歴
  EXPECT_EQ(t.menu.page(), Page::history);
  t.host.openMenu();
  press(7);  // メニュー
  EXPECT_EQ(t.menu.page(), Page::main);
  t.host.openMenu();
  press(0);  // 戻る: the row before, asked first
  EXPECT_EQ(t.menu.page(), Page::history);
  EXPECT_EQ(t.menu.chosenLine(), int(t.menu.history().entries().size()) - 2);
  EXPECT_EQ(t.menu.dialogText(), "この行まで戻りますか？#この後の進み具合は失われます。");
  t.key(VK_SHIFT);
  t.key(VK_SHIFT);
  ASSERT_EQ(t.menu.page(), Page::closed);

  // Always, as a setting.
  choose(t, 4);
  for (int i = 0; i < 10; ++i) t.key(VK_DOWN);
  t.key(platform::VK_RIGHT);
  EXPECT_EQ(t.menu.preferences().quickBar, 1);
  t.host.openMenu();
  t.host.pointTo(300, 200);
  EXPECT_NE(t.menu.quickBar(), nullptr);
}

// What the keys F5, F9, A and F12 do, a pad does by its triggers and sticks: the right trigger
// saves quickly, the left loads (asked first in the story), the left stick pressed in turns
// the automatic advance over, the right one saves a screenshot.
TEST(PlayerMenu, APadReachesTheQuickKeysByItsTriggersAndSticks) {
  using Extra = platform::Handlers::Extra;
  MenuGame t;
  t.toRow(2);
  const auto pressPad = [&t](Extra which) {
    t.host.extra(which, true);
    t.host.extra(which, false);
  };
  pressPad(Extra::padRightTrigger);
  EXPECT_TRUE(fs::exists(t.folder.path() / "saves" / "quick.save"));
  pressPad(Extra::padLeftStick);
  EXPECT_TRUE(t.menu.autoAdvancing());
  pressPad(Extra::padLeftStick);
  EXPECT_FALSE(t.menu.autoAdvancing());
  pressPad(Extra::padRightStick);
  EXPECT_TRUE(fs::exists(t.folder.path() / "Pictures" / "dicepalace"));
  pressPad(Extra::padLeftTrigger);
  EXPECT_EQ(t.menu.page(), Page::load);
  EXPECT_EQ(t.menu.dialogText(), "このセーブをロードしますか？");
}

// The staff roll stops skipping the first time it plays; once it has been seen to its end it
// is remembered with the rows read, and skipping runs through it like a read scene. The main
// menu, a selection screen, stops skipping too.
TEST(PlayerMenu, SkipStopsAtTheStaffRollUntilItHasBeenSeenToItsEnd) {
  MenuGame t(true, 1);
  auto tap = [&](int k) {
    t.host.press(k);
    t.host.ticks(1);
    t.host.release(k);
    t.host.ticks(3);
  };
  const auto toMainMenu = [&] {
    for (int i = 0; i < 5000 && !(t.g().gameMode == kModeSelecting && t.g().selectScreen == kScreenMenu); ++i) {
      if (i % 8 == 7) tap(VK_RETURN);
      t.host.ticks(1);
    }
    ASSERT_EQ(t.g().selectScreen, kScreenMenu);
  };
  const auto toStaffRoll = [&] {
    for (int i = 0; i < 3; ++i) tap(platform::VK_RIGHT);  // the menu's panels run left to right
    ASSERT_EQ(t.g().menus.menuChoice, kMenuStaffRoll);
    tap(VK_RETURN);
    for (int i = 0; i < 3000 && t.g().gameMode != kModeStaffRoll; ++i) t.host.ticks(1);
    ASSERT_EQ(t.g().gameMode, kModeStaffRoll);
  };
  toMainMenu();
  t.key(platform::VK_TAB);
  t.host.ticks(1);
  EXPECT_FALSE(t.menu.skipping()) << "the main menu is a stop";
  toStaffRoll();
  t.key(platform::VK_TAB);
  t.host.ticks(1);
  EXPECT_FALSE(t.menu.skipping()) << "a staff roll not yet seen is a stop";
  EXPECT_EQ(t.g().gameMode, kModeStaffRoll);
  // Its end waits for a key (or the music's end).
  for (int i = 0; i < 20000 && t.g().gameMode == kModeStaffRoll; ++i) {
    if (i % 100 == 99) tap(VK_RETURN);
    t.host.ticks(1);
  }
  ASSERT_NE(t.g().gameMode, kModeStaffRoll);
  t.host.ticks(1);
  EXPECT_TRUE(t.menu.readRows().has("staff roll seen"));

  toMainMenu();
  toStaffRoll();
  const std::int64_t before = t.session.tick();
  t.key(platform::VK_TAB);
  t.host.ticks(1);
  EXPECT_NE(t.g().gameMode, kModeStaffRoll) << "skipped through to its end and past it";
  EXPECT_GT(t.session.tick() - before, 100);
}

// A pad alone, its events through SDL's own queue into the menu around the game: the right
// shoulder held skips rows read before, Y shows the picture whole and A brings the window
// back, the right trigger saves quickly and the left one loads, the d-pad and A answering.
TEST(PlayerMenu, APadAloneThroughSdlsQueueSkipsHidesAndSavesAndLoads) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  struct Quit {
    ~Quit() { SDL_Quit(); }
  } quit;
  MenuGame first;
  first.toRow(4);
  first.host.close();
  auto again = playedAgain(first);
  MenuGame& t = *again;
  t.toRow(1);
  platform::SdlInput pad;
  const auto send = [&](const std::vector<SDL_Event>& events) {
    for (SDL_Event e : events) SDL_PushEvent(&e);
    SDL_Event e;
    while (SDL_PollEvent(&e)) pad.handle(e, t.menu, {0, 0, platform::kClientWidth, platform::kClientHeight});
  };
  const auto button = [](bool down, int which) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = Uint8(which);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
  };
  const auto trigger = [](int axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = Sint16(value);
    return e;
  };
  const auto tapButton = [&](int which) {
    send({button(true, which)});
    t.host.ticks(1);
    send({button(false, which)});
    t.host.ticks(1);
  };

  send({button(true, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)});
  t.host.ticks(1);
  EXPECT_EQ(t.menu.history().entries().size(), 5u) << "four rows read, skipped to the fifth";
  send({button(false, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)});
  EXPECT_FALSE(t.menu.skipping());

  send({button(true, SDL_CONTROLLER_BUTTON_Y), button(false, SDL_CONTROLLER_BUTTON_Y)});
  EXPECT_TRUE(t.menu.hidden());
  tapButton(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(t.menu.hidden());
  EXPECT_EQ(t.menu.history().entries().size(), 5u) << "the A that brought the window back did nothing else";

  const std::uint64_t saved = t.state();
  send({trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000), trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)});
  tapButton(SDL_CONTROLLER_BUTTON_A);  // the next row
  ASSERT_NE(t.state(), saved);
  send({trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000), trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0)});
  ASSERT_EQ(t.menu.dialogText(), "このセーブをロードしますか？");
  send({button(true, SDL_CONTROLLER_BUTTON_A), button(false, SDL_CONTROLLER_BUTTON_A)});  // ロード
  t.host.ticks(1);
  ASSERT_EQ(t.menu.page(), Page::closed) << t.menu.dialogText();
  EXPECT_EQ(t.state(), saved);
}
