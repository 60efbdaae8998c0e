// Games recorded by playing the real game in a window (`dicepalace --record`), kept under
// tests/journals/ with the final state their replay printed when they were recorded. Each
// replays on the headless host to the same state: the same mode and screen, the same
// setting files, the same last frame. A player's journal of a fault becomes a case here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/media_recording.h"
#include "platform/journal/journal.h"
#include "session/replay.h"
#include "support/test_game.h"

namespace {

struct RecordedGame {
  const char* name;     // tests/journals/<name>.journal and <name>.state
  const char* outcome;  // what the final state must show, whatever else it holds
};

const RecordedGame kRecordedGames[] = {
    // The story from the first start (the font still to be chosen): the opening, the
    // challenge, the duel accepted under the standard rule and lost to the computer, the
    // defeat ending's rematch lost again, and back at the story-start list. Silent media.
    {"story-lost-twice", "mode 3 screen 10 event 7 step 3 transition 3\nmenu 0 rule 0 vs-computer 1 winner 2\n"},
    // Two players at one game: menu by keys, faces by mouse, the double rule by mouse, boxes
    // by mouse and by keys in turn; the second player wins; back at the main menu.
    {"duel-two-players-double-rule",
     "mode 3 screen 3 event 2 step 3 transition 2\nmenu 0 rule 1 vs-computer 0 winner 2\n"},
    // Against the computer with the music playing (one piece ends on its own on the way): the
    // menu panel pointed at and clicked, the standard rule's deals again and again until the
    // player wins; back at the main menu.
    {"duel-computer-standard-rule",
     "mode 3 screen 3 event 2 step 3 transition 2\nmenu 0 rule 0 vs-computer 1 winner 1\n"},
    // The first start's setup, then the opening with the player's menu visited: the history
    // read, the music turned down twice, a save in slot 1, back in the story for a few rows,
    // the wheel turned as a picture changes, and Ctrl+Q in the middle of the opening (the
    // automatic save). The menu's visits leave comment lines only; no tick passes in them.
    {"story-menu-visits", "mode 4 screen 3 event 3 step 30 transition 3\nmenu 0 rule 0 vs-computer 0 winner 0\n"},
    // English, from the desktop's locale, from the first start: the setup, the notice, the
    // title, the opening and the challenge, "Take the duel", the double rule won against the
    // computer (it opens the skeleton first), the long victory through the vault and the temple,
    // the staff roll to the end of its music, back at the main menu. The story is remembered
    // as seen and won.
    {"story-en-victory",
     "mode 3 screen 3 event 8 step 3 transition 2\nmenu 0 rule 1 vs-computer 1 winner 1\n"
     "file Speed. 20220d0a20210d0a20210d0a\n"},
    // English, the story already won: the story-start list's "See the Dice Palace scene", the
    // challenge, "Forfeit", the long way down and out to Game Over, back at the main menu.
    {"story-en-forfeit", "mode 3 screen 3 event 6 step 3 transition 2\nmenu 0 rule 0 vs-computer 0 winner 0\n"},
    // English, the story already won: the story-start list's "See the opening", the opening and
    // the challenge again, closed at the challenge's answer.
    {"story-en-opening-again", "mode 3 screen 10 event 4 step 105 transition 3\n"},
    // English, the story already won: the story-start list's "Skip the opening and go straight
    // to the duel", closed at the rule selection on the stage.
    {"story-en-skip-to-duel", "mode 3 screen 2 event 2 step 3 transition 7\nmenu 0 rule 0 vs-computer 1 winner 0\n"},
    // Written by a script, not played in the window: from the first start, Enter every 30
    // ticks (the setup's defaults, the notice, the title, Story Mode, the opening, the challenge
    // taken, duels lost and won until the standard rule's "Game Clear!"), then at the
    // story-start list "See the opening" and Enter again, through the whole story to "Game
    // Clear!" a second time; back at the main menu. Silent media. The replay benchmark's
    // story played through twice.
    {"story-twice", "mode 3 screen 3 event 8 step 3 transition 2\nmenu 0 rule 0 vs-computer 1 winner 1\n"},
    // Written through the player's menu on the headless host (tests/playing_again_journal.cpp):
    // the opening read to the challenge's choice, back to the title, the story-start list's
    // opening skipped through to the choice, back from the history five rows, a quick save, three
    // rows on and the quick save loaded, two rows on. The journal is what the session kept at
    // the end: the quick save's journal (itself the title's fresh start and the rows gone back
    // to) and the rows after it. The menu's own keys leave no input in it; skipping's Returns
    // and fast ticks are the game's.
    {"story-ja-playing-again", "mode 4 screen 10 event 4 step 100 transition 3\n"},
};

// Watches a replay for pieces opened cold: opened without having been named ahead since the
// piece before (a piece named ahead starts without waiting for its instruments to be read).
class ColdPieces {
 public:
  ColdPieces(HeadlessReplay& replay, const std::filesystem::path& folder)
      : device_(dynamic_cast<platform::RecordingMedia*>(
            &static_cast<platform::JournalMedia&>(replay.host.media()).device())),
        folder_(folder) {}
  // After every tick: the pieces opened since, then the pieces named since.
  void operator()() {
    if (!device_) return;
    for (; sent_ < device_->sent().size(); ++sent_) {
      if (device_->sent()[sent_].command.rfind("open ", 0) != 0) continue;
      // The game opens a copy of the piece under one name: the piece is known by its bytes.
      const std::string opened = bytes("midi\\temporal.mid");
      if (std::none_of(named_.begin(), named_.end(), [&](const std::string& n) { return bytes(n) == opened; })) {
        std::string which = "(unknown)";
        for (const auto& e : std::filesystem::directory_iterator(folder_ / "midi"))
          if (e.path().extension() == ".qzm" && testing_support::readFile(e.path().string()) == opened)
            which = e.path().filename().string();
        cold.push_back(which);
      }
      named_.clear();
    }
    for (; prepared_ < device_->prepared().size(); ++prepared_) named_.push_back(device_->prepared()[prepared_]);
  }
  bool silent() const { return !device_; }
  std::vector<std::string> cold;

 private:
  std::string bytes(std::string gameName) const {
    std::replace(gameName.begin(), gameName.end(), '\\', '/');
    return testing_support::readFile((folder_ / gameName).string());
  }
  platform::RecordingMedia* device_;
  std::filesystem::path folder_;
  std::size_t sent_ = 0, prepared_ = 0;
  std::vector<std::string> named_;
};

class RecordedGames : public testing::TestWithParam<RecordedGame> {};

TEST_P(RecordedGames, ReplayToTheStateTheyWereRecordedWith) {
  const std::filesystem::path base = std::filesystem::path(SOURCE_DIR) / "tests" / "journals" / GetParam().name;
  const std::string text = testing_support::readFile(base.string() + ".journal");
  ASSERT_FALSE(text.empty()) << base << ".journal";
  const std::string expected = testing_support::readFile(base.string() + ".state");
  ASSERT_NE(expected.find(GetParam().outcome), std::string::npos)
      << base << ".state no longer records the game's outcome";

  const platform::Journal journal = parseGameJournal(text);
  testing_support::TempGameFolder folder;
  HeadlessReplay replay(journal, folder.path());
  ColdPieces watch(replay, folder.path());
  replay.run(std::ref(watch));
  EXPECT_EQ(replay.finalState(), expected);
  for (const char* name : {"Speed", "fontcfg.txt"}) EXPECT_TRUE(folder.exists(name)) << name;
  // Every piece opened was named while the one before it played, the first too.
  std::string cold;
  for (const std::string& piece : watch.cold) cold += " " + piece;
  EXPECT_TRUE(watch.cold.empty()) << "opened without being named ahead:" << cold;
}

INSTANTIATE_TEST_SUITE_P(Journals, RecordedGames, testing::ValuesIn(kRecordedGames),
                         [](const testing::TestParamInfo<RecordedGame>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
