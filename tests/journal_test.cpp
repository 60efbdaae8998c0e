// The journal: a scripted game recorded and replayed gives the same frames and files; bad
// journals are refused naming the line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frame/replay.h"
#include "platform/journal.h"
#include "platform/media_recording.h"
#include "support/test_game.h"

using platform::Journal;
using platform::JournalError;
using platform::JournalMedia;
using platform::VK_DOWN;
using platform::VK_RETURN;
using platform::VK_RIGHT;
using testing_support::TempGameFolder;

namespace {

// A game recorded as it is played on the headless host, with the fingerprint of the window
// after every game tick.
struct Recording {
  explicit Recording(bool withSettings) {
    if (withSettings) {
      folder.write("Speed", testing_support::speedFile(2, 0, 0));
      folder.write("fontcfg.txt", testing_support::fontFile(0));
    }
    host.random.fixSeed(kSeed);
    text = platform::journalHeader(journalHeaderFor(host.folder, kSeed, false));
    host.start(recorder);
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      host.ticks(1);
      frames.push_back(frameFingerprint(host.capture()));
    }
  }
  void key(int code) {
    host.press(code);
    tick();
    host.release(code);
  }
  std::string finish() {
    recorder.finish();
    return text;
  }

  static constexpr std::uint64_t kSeed = 20261213;
  TempGameFolder folder;
  platform::RecordingMedia* device = new platform::RecordingMedia;
  platform::HeadlessHost host{folder.path(), std::make_unique<JournalMedia>(std::unique_ptr<platform::Media>(device),
                                                                           [this] { recorder.musicEnded(); })};
  Game game{host};
  std::string text;
  platform::JournalRecorder recorder{game, [this](const std::string& line) { text += line; }};
  std::vector<std::uint64_t> frames;
};

std::vector<std::uint64_t> replayFrames(const Journal& journal, TempGameFolder& folder, std::string* state = nullptr) {
  HeadlessReplay replay(journal, folder.path());
  std::vector<std::uint64_t> frames;
  replay.run([&] { frames.push_back(frameFingerprint(replay.host.capture())); });
  if (state) *state = replay.finalState();
  return frames;
}

// From a first start through the setup with keys, the mouse, the wheel and a held key, to
// a duel against the computer, with the title's music ending on its own on the way.
TEST(Journal, ARecordedGameReplaysFrameForFrameAndFileForFile) {
  Recording r(false);
  r.host.wheel(-1);                 // setup: the second speed
  r.key(VK_RETURN);
  r.host.click(200, 218 + 32 * 2);  // the third font row
  r.tick(60);
  r.host.click(5, 5);               // the notice
  r.tick(60);
  r.device->endPiece();             // the title's piece ends before anyone presses
  r.tick(3);
  r.host.press(VK_RETURN);          // the title, then held into the menu
  for (int i = 0; i < 40; ++i) {
    r.tick();
    r.host.repeat(VK_RETURN);
  }
  r.host.release(VK_RETURN);
  r.host.pointTo(400, 200);         // the computer duel's panel
  r.key(VK_RETURN);
  r.tick(60);
  r.key(VK_RIGHT);
  r.key(VK_RETURN);
  r.tick(5);
  r.key(VK_RETURN);
  r.tick(60);
  r.key(VK_RETURN);                 // the standard rule
  r.tick(200);
  const std::string text = r.finish();

  const Journal journal = parseGameJournal(text);
  EXPECT_EQ(platform::formatJournal(journal), text) << "the text form reads back as it was written";
  TempGameFolder again;
  std::string state;
  const std::vector<std::uint64_t> frames = replayFrames(journal, again, &state);
  EXPECT_EQ(frames, r.frames);
  for (const char* name : {"Speed", "fontcfg.txt"}) {
    EXPECT_TRUE(r.folder.exists(name)) << name;
    EXPECT_EQ(again.read(name), r.folder.read(name)) << name;
  }
  EXPECT_NE(state.find("vs-computer 1"), std::string::npos) << state;
}

TEST(Journal, TheSettingFilesOfTheStartAreTheJournals) {
  Recording r(true);
  r.tick(5);
  const Journal journal = parseGameJournal(r.finish());
  TempGameFolder other;
  other.write("Speed", "rubbish");  // whatever the replaying folder held is replaced
  std::string state;
  replayFrames(journal, other, &state);
  EXPECT_EQ(other.read("Speed"), testing_support::speedFile(2, 0, 0));
  EXPECT_EQ(other.read("fontcfg.txt"), testing_support::fontFile(0));
}

TEST(Journal, BadJournalsAreRefusedNamingTheLine) {
  const std::string head = "dicepalace-journal 1\nseed 7\nmedia sound\n";
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  } cases[] = {
      {"empty", "", "line 1: not a journal"},
      {"another kind of file", "hello\n", "line 1: not a journal"},
      {"a later version", "# a comment first\ndicepalace-journal 2\n", "line 2: journal version 2"},
      {"no seed", "dicepalace-journal 1\nmedia sound\n0 paint\n", "line 3: the seed line must come"},
      {"no media", "dicepalace-journal 1\nseed 1\n0 paint\n", "line 3: the media line must come"},
      {"a bad seed", "dicepalace-journal 1\nseed x1\n", "line 2: bad seed"},
      {"a bad media", "dicepalace-journal 1\nseed 1\nmedia loud\n", "line 3: media is"},
      {"odd file bytes", head + "file Speed. abc\n", "line 4: file bytes"},
      {"an unknown event", head + "0 key-down 13\n5 jump 1\n", "line 5: unknown event \"jump\""},
      {"a missing argument", head + "3 pointer-move 4\n", "line 4: pointer-move takes 2"},
      {"a bad number", head + "3 key-down thirteen\n", "line 4: bad number"},
      {"a bad tick", head + "-1 paint\n", "line 4: negative tick"},
      {"out of order", head + "5 paint\n\n4 key-down 13\n", "line 6: event out of order: tick 4 after tick 5"},
      {"a header after events", head + "0 paint\nseed 3\n", "line 5: \"seed\" belongs before"},
      {"after the end", head + "9 end\n9 paint\n", "line 5: nothing may follow"},
  };
  for (const Case& c : cases) {
    try {
      parseGameJournal(c.text);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const JournalError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
