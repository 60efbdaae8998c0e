// The journal: a scripted game recorded and replayed gives the same frames and files; bad
// journals are refused naming the line.
#include "platform/journal/journal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/media_recording.h"
#include "session/replay.h"
#include "support/test_game.h"

using platform::Journal;
using platform::JournalError;
using platform::JournalMedia;
using platform::VK_DOWN;
using platform::VK_RETURN;
using platform::VK_RIGHT;
using testing_support::TempGameFolder;
namespace fs = std::filesystem;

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
  r.host.wheel(-1);  // setup: the second speed
  r.key(VK_RETURN);
  r.host.click(200, 218 + 32 * 2);  // the third font row
  r.tick(60);
  r.host.click(5, 5);  // the notice
  r.tick(60);
  r.device->endPiece();  // the title's piece ends before anyone presses
  r.tick(3);
  r.host.press(VK_RETURN);  // the title, then held into the menu
  for (int i = 0; i < 40; ++i) {
    r.tick();
    r.host.repeat(VK_RETURN);
  }
  r.host.release(VK_RETURN);
  r.host.pointTo(400, 200);  // the computer duel's panel
  r.key(VK_RETURN);
  r.tick(60);
  r.key(VK_RIGHT);
  r.key(VK_RETURN);
  r.tick(5);
  r.key(VK_RETURN);
  r.tick(60);
  r.key(VK_RETURN);  // the standard rule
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

// The journal's refusal of `text`, or "accepted".
std::string refusalOf(const std::string& text) {
  try {
    parseGameJournal(text);
    return "accepted";
  } catch (const JournalError& e) {
    return e.what();
  }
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
      {"an unknown line", "dicepalace-journal 1\nbogus line\nseed 1\n", "line 2: unknown line \"bogus\""},
      {"an unknown line among events", head + "0 paint\nkey-down 13\n", "line 5: unknown line \"key-down\""},
      {"a missing argument", head + "3 pointer-move 4\n", "line 4: pointer-move takes 2"},
      {"a bad number", head + "3 key-down thirteen\n", "line 4: bad number"},
      {"a bad tick", head + "-1 paint\n", "line 4: negative tick"},
      {"out of order", head + "5 paint\n\n4 key-down 13\n", "line 6: event out of order: tick 4 after tick 5"},
      {"a header after events", head + "0 paint\nseed 3\n", "line 5: \"seed\" belongs before"},
      {"after the end", head + "9 end\n9 paint\n", "line 5: nothing may follow"},
  };
  for (const Case& c : cases) {
    const std::string refusal = refusalOf(c.text);
    EXPECT_EQ(refusal.rfind(c.message, 0), 0u) << c.what << ": " << refusal;
  }
}

}  // namespace

namespace {

// The game program itself, run as a player runs it; its standard output and error kept in
// files.
struct Program {
  // Starts `dicepalace args...` with TMPDIR set to `tmp`.
  Program(const std::vector<std::string>& args, const fs::path& tmp)
      : output(tmp / "stdout.txt"), errors(tmp / "stderr.txt") {
    std::vector<std::string> all = {GAME_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(all.size() + 1);
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText = {"TMPDIR=" + tmp.string(), "HOME=" + tmp.string(), "SDL_AUDIODRIVER=dummy",
                                        "SDL_VIDEODRIVER=dummy"};
    std::vector<char*> envp;
    envp.reserve(envText.size() + 1);
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  // The wait status.
  int wait() {
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    pid = -1;
    return status;
  }
  ~Program() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      wait();
    }
  }
  std::string said() const { return testing_support::readFile(errors); }
  std::string printed() const { return testing_support::readFile(output); }

  pid_t pid = -1;
  fs::path output, errors;
};

std::string journalOf(const std::string& lines) { return "dicepalace-journal 1\nseed 1\nmedia silent\n" + lines; }

// The scratch folders of replays under `tmp`.
std::vector<fs::path> scratchFolders(const fs::path& tmp) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(tmp))
    if (entry.path().filename().string().starts_with("dicepalace-replay-")) found.push_back(entry.path());
  return found;
}

}  // namespace

// A journal comes from anyone (players send theirs in): it may carry the game's two setting
// files and nothing else, and may not ask for more time or work than a game could take.
std::string repeated(const std::string& line, std::int64_t times) {
  std::string out;
  for (std::int64_t i = 0; i < times; ++i) out += line;
  return out;
}

// `n` events of one kind, a few to a tick, as a long game's journal would hold them.
std::string spread(const std::string& event, std::int64_t n) {
  std::string out;
  for (std::int64_t i = 0; i < n; ++i) out += std::to_string(i / 4) + ' ' + event + '\n';
  return out;
}

TEST(Journal, HostileJournalsAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    std::string lines;
    std::string message;
  } cases[] = {
      {"a name climbing out", "file ../../../../../../../tmp/PWNED 41\n0 end\n",
       "line 4: \"../../../../../../../tmp/PWNED\" is not a file a journal may carry"},
      {"an absolute name", "file /tmp/PWNED 41\n", "line 4: \"/tmp/PWNED\" is not"},
      {"a data file through the folder's links", "file Speed. 01\nfile font\\word_t. 00\n",
       "line 5: \"font\\word_t.\" is not"},
      {"the music copy", "file midi\\temporal.mid 00\n", "line 4: \"midi\\temporal.mid\" is not"},
      {"a name the game does not write", "file Speed 00\n", "line 4: \"Speed\" is not"},
      {"a file twice", "file Speed. 01\nfile Speed. -\n", "line 5: the file Speed. is named twice"},
      {"the end of time", "0 paint\n9223372036854775807 end\n", "line 5: tick 9223372036854775807 is past a week"},
      {"an event past a week", "12096001 paint\n", "line 4: tick 12096001 is past a week"},
      {"a wheel spun for ever", "3 wheel 2147483647\n", "line 4: a wheel of 2147483647 notches"},
      {"a wheel spun back for ever", "3 wheel -1001\n", "line 4: a wheel of -1001 notches"},
      {"progress the game has no flag for", "3 progress 4\n", "line 4: progress 4 names flags"},
      {"a tick flooded", repeated("7 key-repeat 13\n", Journal::kMostEventsPerTick + 1),
       "line " + std::to_string(4 + Journal::kMostEventsPerTick) + ": more than 64 events in tick 7"},
      {"paints beyond any evening's work", spread("paint", Journal::kMostWork / Journal::kPaintWork + 1),
       "line " + std::to_string(4 + Journal::kMostWork / Journal::kPaintWork) + ": the inputs so far ask more work"},
      {"pointer moves beyond it", spread("pointer-move 1 2", Journal::kMostWork / Journal::kPointerWork + 1),
       "line " + std::to_string(4 + Journal::kMostWork / Journal::kPointerWork) + ": the inputs so far ask more work"},
  };
  for (const Case& c : cases) {
    const std::string refusal = refusalOf(journalOf(c.lines));
    EXPECT_EQ(refusal.rfind(c.message, 0), 0u) << c.what << ": " << refusal;
  }
  // Right at the bounds, a journal is still one.
  const Journal edge = parseGameJournal(journalOf("3 wheel -1000\n3 progress 3\n12096000 end\n"));
  EXPECT_EQ(edge.lastTick(), Journal::kLatestTick);
  EXPECT_EQ(parseGameJournal(journalOf(repeated("7 key-repeat 13\n", Journal::kMostEventsPerTick))).events.size(),
            std::size_t(Journal::kMostEventsPerTick));
  EXPECT_NO_THROW(parseGameJournal(journalOf(spread("paint", Journal::kMostWork / Journal::kPaintWork))));

  // A journal made in memory is checked again where its files are put in place.
  TempGameFolder folder;
  Journal made;
  made.files = {{"Speed.", "1"}, {"..\\escaped", "x"}};
  EXPECT_THROW(restoreJournalFiles(made, platform::GameFolder(folder.path())), JournalError);
  EXPECT_FALSE(fs::exists(folder.path().parent_path() / "escaped"));

  // The whole program, as the report ran it: refused naming the line, nothing written.
  TempGameFolder tmp;
  const fs::path planted = tmp.path() / "PWNED";
  const fs::path table = fs::path(GAME_DIR) / "font" / "word_t";
  const std::string tableBefore = testing_support::readFile(table);
  std::ofstream(tmp.path() / "bad.journal")
      << journalOf("file ../../../../../../.." + planted.string() + " 41\nfile font\\word_t. 00\n0 end\n");
  for (const bool headless : {true, false}) {
    std::vector<std::string> args = {"--replay", (tmp.path() / "bad.journal").string()};
    if (headless) args.push_back("--headless");
    Program replay(args, tmp.path());
    const int status = replay.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    EXPECT_NE(replay.said().find("bad.journal: line 4: "), std::string::npos) << replay.said();
    EXPECT_FALSE(fs::exists(planted));
    EXPECT_EQ(testing_support::readFile(table), tableBefore);
  }
}

// A setting file left empty by the player is recorded and replayed as empty, not refused.
TEST(Journal, AnEmptySettingFileRoundTrips) {
  Recording r(false);
  r.folder.write("Speed", "");
  Journal header = journalHeaderFor(platform::GameFolder(r.folder.path()), 5, true);
  const std::string text = platform::journalHeader(header) + "0 end\n";
  EXPECT_NE(text.find("\nfile Speed.\n"), std::string::npos) << text;
  const Journal back = parseGameJournal(text);
  EXPECT_EQ(platform::formatJournal(back), text);
  ASSERT_EQ(back.files.size(), 2u);
  EXPECT_EQ(back.files[0].second, std::optional<std::string>(""));
  EXPECT_EQ(back.files[1].second, std::nullopt) << "absent stays absent";
  // The form a recording of the earlier build left, with the space after the name.
  EXPECT_EQ(parseGameJournal(journalOf("file Speed. \n")).files[0].second, std::optional<std::string>(""));
  TempGameFolder again;
  restoreJournalFiles(back, platform::GameFolder(again.path()));
  EXPECT_TRUE(again.exists("Speed"));
  EXPECT_EQ(again.read("Speed"), "");
}

// However long a replay runs, its record of the media stays bounded.
TEST(Journal, AReplaysMediaRecordIsBounded) {
  platform::RecordingMedia media;
  media.keepLatest(100);
  for (int i = 0; i < 1000; ++i) {
    media.mciSendString("status bgm mode " + std::to_string(i), nullptr);
    media.sndPlaySound("se\\" + std::to_string(i));
  }
  EXPECT_LE(media.sent().size(), 200u);
  EXPECT_GE(media.sent().size(), 100u);
  EXPECT_EQ(media.sent().back().command, "status bgm mode 999");
  EXPECT_LE(media.effects().size(), 200u);
  EXPECT_EQ(media.effects().back(), "se\\999");
}

// The player's menu's controls pass through the journal's media to the device, recording or
// replaying; a piece held at its end is recorded as ending once it goes on.
TEST(Journal, TheMediaPassesTheMenusControlsToTheDevice) {
  int ends = 0;
  auto* recorded = new platform::RecordingMedia;
  JournalMedia recording(std::unique_ptr<platform::Media>(recorded), [&] { ++ends; });
  auto* replayed = new platform::RecordingMedia;
  JournalMedia replaying{std::unique_ptr<platform::Media>(replayed)};
  for (auto [media, device] : {std::pair{&recording, recorded}, std::pair{&replaying, replayed}}) {
    media->pause(true);
    EXPECT_TRUE(device->paused());
    media->setVolumes(40, 75);
    EXPECT_EQ(device->musicVolume(), 40);
    EXPECT_EQ(device->effectsVolume(), 75);
    media->playCue("se\\open.wav");
    EXPECT_EQ(device->cues(), std::vector<std::string>{"se\\open.wav"});
    media->pause(false);
    EXPECT_FALSE(device->paused());
    EXPECT_TRUE(device->effects().empty());
  }

  std::string mode;
  ASSERT_EQ(recording.mciSendString("open midi\\temporal.mid alias bgm", nullptr), 0);
  ASSERT_EQ(recording.mciSendString("play bgm notify", nullptr), 0);
  recording.pause(true);
  recorded->endPiece();
  ASSERT_EQ(recording.mciSendString("status bgm mode", &mode), 0);
  EXPECT_EQ(mode, "playing");
  EXPECT_EQ(ends, 0) << "no end while held";
  recording.pause(false);
  ASSERT_EQ(recording.mciSendString("status bgm mode", &mode), 0);
  EXPECT_EQ(mode, "stopped");
  EXPECT_EQ(ends, 1);
}

// The id of a process that has ended: no process has it (until the system gives it again).
pid_t goneProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A headless replay stopped by SIGINT, SIGTERM or SIGHUP (its terminal closed) takes its
// scratch folder with it and ends as that signal ends a program. The scratch folder a killed
// replay left behind is gone by the time the next one has made its own.
TEST(Journal, AnInterruptedReplayLeavesNoScratchFolder) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempGameFolder tmp;
    const fs::path stale = tmp.path() / ("dicepalace-replay-" + std::to_string(goneProcess()) + "-AbC123");
    fs::create_directory(stale);
    fs::permissions(stale, fs::perms::owner_all);
    std::ofstream(tmp.path() / "long.journal") << journalOf("0 paint\n10000000 end\n");
    Program replay({"--replay", (tmp.path() / "long.journal").string(), "--headless"}, tmp.path());
    ASSERT_GT(replay.pid, 0);
    // The folder appears once the replay has begun; the game's start-up takes a moment more.
    const std::string own = "dicepalace-replay-" + std::to_string(replay.pid) + "-";
    const auto made = [&] {
      for (const fs::path& folder : scratchFolders(tmp.path()))
        if (folder.filename().string().starts_with(own)) return true;
      return false;
    };
    for (int i = 0; i < 2000 && !made(); ++i) ::usleep(5000);
    ASSERT_TRUE(made()) << replay.said();
    EXPECT_EQ(scratchFolders(tmp.path()).size(), 1u) << "the killed replay's folder is gone";
    ::usleep(200000);
    ::kill(replay.pid, signal);
    const int status = replay.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status << " " << replay.said();
    EXPECT_TRUE(scratchFolders(tmp.path()).empty());
  }
}

// Only a scratch folder of this user's whose process is gone is swept, with what is in it but
// nothing its links lead to; a live process's folder, another user's, a link and any other
// name stay.
TEST(Journal, TheSweepTakesOnlyScratchFoldersLeftByAGoneProcess) {
  TempGameFolder tmp, elsewhere;
  fs::create_directory(elsewhere.path() / "data");
  elsewhere.write("data/piece", "the game's");
  const std::string gone = std::to_string(goneProcess()), live = std::to_string(::getpid());
  const auto folder = [&](const std::string& name, fs::perms mode = fs::perms::owner_all) {
    fs::create_directory(tmp.path() / name);
    fs::permissions(tmp.path() / name, mode);
  };
  struct Case {
    std::string name;
    std::function<void(const std::string& name)> make;
    bool swept;
  } cases[] = {
      {"dicepalace-replay-" + gone + "-AbC123",
       [&](const std::string& name) {
         folder(name);
         fs::create_directory(tmp.path() / name / "midi");
         fs::create_directory_symlink(elsewhere.path() / "data", tmp.path() / name / "font");
         fs::create_symlink(elsewhere.path() / "data" / "piece", tmp.path() / name / "midi" / "piece");
         std::ofstream(tmp.path() / name / "Speed") << "1";
       },
       true},
      {"dicepalace-replay-" + live + "-AbC123", folder, false},
      {"dicepalace-replay-AbC123", folder, false},
      {"dicepalace-replay-" + gone + "-AbC12", folder, false},
      {"dicepalace-replay-" + gone + "-AbC1234", folder, false},
      {"dicepalace-replay-0" + gone + "-AbC123", folder, false},
      {"dicepalace-other-" + gone + "-AbC123", folder, false},
      {"dicepalace-replay-" + gone + "-OpenTo",
       [&](const std::string& name) { folder(name, fs::perms::owner_all | fs::perms::group_read); }, false},
      {"dicepalace-replay-" + gone + "-Linked",
       [&](const std::string& name) { fs::create_directory_symlink(elsewhere.path() / "data", tmp.path() / name); },
       false},
      {"dicepalace-replay-" + gone + "-AFile1",
       [&](const std::string& name) { std::ofstream(tmp.path() / name) << "x"; }, false},
      {"dicepalace-replay-" + gone + "-Others",
       [&](const std::string& name) {
         folder(name);
         // Another user's, for real, only where the test may give it away.
         if (::geteuid() != 0 || ::chown((tmp.path() / name).c_str(), 65534, 65534) != 0) fs::remove(tmp.path() / name);
       },
       false},
  };
  for (const Case& c : cases) c.make(c.name);
  sweepStaleScratchFolders(tmp.path());
  for (const Case& c : cases) {
    std::error_code ec;
    const bool there = fs::symlink_status(tmp.path() / c.name, ec).type() != fs::file_type::not_found;
    if (c.name.ends_with("-Others") && !there) continue;  // not made: not root
    EXPECT_EQ(there, !c.swept) << c.name;
  }
  EXPECT_EQ(testing_support::readFile(elsewhere.path() / "data" / "piece"), "the game's");
}

// Asked for help or the version, the program answers on standard output and succeeds; a
// command line it does not understand gets the usage on standard error and status 2.
TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* printed;
    const char* said;
  } cases[] = {
      {{"--help"}, 0, "usage: dicepalace", ""},   {{"-h"}, 0, "usage: dicepalace", ""},
      {{"--version"}, 0, "dicepalace 1.", ""},    {{"--bogus"}, 2, "", "usage: dicepalace"},
      {{"--replay"}, 2, "", "usage: dicepalace"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    TempGameFolder tmp;
    Program run(c.args, tmp.path());
    const int status = run.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << status;
    EXPECT_EQ(run.printed().rfind(c.printed, 0), 0u) << run.printed();
    EXPECT_EQ(run.said().rfind(c.said, 0), 0u) << run.said();
  }
}
