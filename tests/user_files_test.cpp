// Per-user files: the XDG folders, the writability probe, the folder laid over a read-only
// game folder, and the game played from such a folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <utility>

#include "frame/frame.h"
#include "platform/audio/media_recording.h"
#include "platform/files/user_folders.h"
#include "support/file_size_limit.h"
#include "support/test_game.h"

namespace fs = std::filesystem;
using platform::GameFolder;
using testing_support::fontFile;
using testing_support::readFile;
using testing_support::speedFile;
using testing_support::TempGameFolder;
using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

platform::Environment envOf(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

// A scratch folder removed with everything in it.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "dicepalace-user-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
  fs::path path;
};

void writeFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// Every entry under `root` with its size and change time: what "untouched" compares.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    out[fs::relative(e.path(), root).string()] = std::to_string(st.st_size) + "/" + std::to_string(st.st_mtim.tv_sec) +
                                                 "." + std::to_string(st.st_mtim.tv_nsec) + "/" +
                                                 std::to_string(st.st_ctim.tv_nsec);
  }
  return out;
}

// Media that plays every piece it is given (until the test ends it).
std::unique_ptr<platform::Media> recording() { return std::make_unique<platform::RecordingMedia>(); }

// From the setup screen of a first start to the main menu: the fastest speed, the second
// font, a key for the notice and one for the title; then the window is closed. The title's
// music plays from its temporary copy at `musicCopy` on the way.
void setupToMenu(TestGame& t, const fs::path& musicCopy) {
  t.host.start(t.game);
  GameState& g = t.g();
  ASSERT_EQ(g.selectScreen, kScreenSetupSpeed) << "the setup screen";
  t.key(platform::VK_DOWN);
  t.key(platform::VK_DOWN);
  t.key(platform::VK_RETURN);
  t.key(platform::VK_RETURN);
  ASSERT_TRUE(t.tickUntil([&] { return g.script.eventNo == kEventNotice && g.script.scriptStep == 4; }))
      << "the notice";
  t.key(platform::VK_RETURN);
  ASSERT_TRUE(t.tickUntil([&] { return g.script.eventNo == kEventTitle && g.script.scriptStep == 4; })) << "the title";
  EXPECT_EQ(readFile(musicCopy), readFile(t.host.folder.root() / "midi" / "title.qzm"));
  t.key(platform::VK_RETURN);
  ASSERT_TRUE(t.tickUntil([&] { return g.gameMode == kModeSelecting && g.selectScreen == kScreenMenu; })) << "the menu";
  t.host.close();
  EXPECT_FALSE(fs::exists(musicCopy)) << "closing removes the music copy";
}

}  // namespace

TEST(UserFolders, XdgFoldersAndTheirFallbacks) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    const char *data, *config;
  } cases[] = {
      {"both set",
       {{"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}},
       "/d/dicepalace",
       "/c/dicepalace"},
      {"unset", {{"HOME", "/h"}}, "/h/.local/share/dicepalace", "/h/.config/dicepalace"},
      {"empty",
       {{"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}},
       "/h/.local/share/dicepalace",
       "/h/.config/dicepalace"},
      {"relative values are ignored",
       {{"XDG_DATA_HOME", "d"}, {"XDG_CONFIG_HOME", "./c"}, {"HOME", "/h"}},
       "/h/.local/share/dicepalace",
       "/h/.config/dicepalace"},
      {"no home either", {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::userDataFolder(envOf(c.env)), fs::path(c.data));
    EXPECT_EQ(platform::userConfigFolder(envOf(c.env)), fs::path(c.config));
  }
}

// The probe's answer as an ordinary user would get it: root writes through permission bits,
// so as root it runs in a child that has become "nobody".
bool writableForAnOrdinaryUser(const fs::path& root) {
  if (::geteuid() != 0) return platform::gameFilesWritable(root);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(platform::gameFilesWritable(root) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2) << "the child could not become an ordinary user";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(UserFolders, WritabilityIsProbedByRealWrites) {
  ScratchFolder game;
  fs::create_directory(game.path / "midi");
  EXPECT_TRUE(platform::gameFilesWritable(game.path));
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(game.path), {}), 1) << "the probe leaves nothing behind";
  EXPECT_FALSE(platform::gameFilesWritable(game.path / "missing"));

  const auto all = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(game.path, all);
  fs::permissions(game.path / "midi", all);
  EXPECT_TRUE(writableForAnOrdinaryUser(game.path));
  fs::permissions(game.path / "midi", readOnly);
  EXPECT_FALSE(writableForAnOrdinaryUser(game.path)) << "the music copy cannot be made";
  fs::permissions(game.path / "midi", all);
  fs::permissions(game.path, readOnly);
  EXPECT_FALSE(writableForAnOrdinaryUser(game.path)) << "the setting files cannot be written";
  fs::permissions(game.path, all);
}

TEST(UserFolders, AFolderLaidOverTheGameFolderTakesEveryWrite) {
  ScratchFolder game, user;
  writeFile(game.path / "Speed", "game's");
  writeFile(game.path / "midi" / "title.qzm", "tune");
  EXPECT_EQ(platform::gameFolderFor(game.path, true, user.path).overlay(), fs::path()) << "writable: no overlay";
  const GameFolder folder = platform::gameFolderFor(game.path, false, user.path);
  ASSERT_EQ(folder.overlay(), user.path);

  EXPECT_EQ(folder.readBytes("Speed.", 1024), "game's") << "the game folder's own file until the player has one";
  EXPECT_EQ(folder.writeBytesAtomically("Speed.", "player's"), "");
  EXPECT_EQ(folder.readBytes("Speed.", 1024), "player's");
  EXPECT_EQ(readFile(game.path / "Speed"), "game's");

  EXPECT_EQ(folder.copy("midi\\title.qzm", "midi\\temporal.mid"), "") << "the midi folder is made as needed";
  EXPECT_EQ(readFile(user.path / "midi" / "temporal.mid"), "tune");
  EXPECT_EQ(folder.readBytes("midi\\temporal.mid", 1024), "tune");
  EXPECT_EQ(folder.remove("midi\\temporal.mid"), 0);
  EXPECT_FALSE(fs::exists(user.path / "midi")) << "no empty midi folder is left in the player's folder";
  EXPECT_EQ(folder.remove("midi\\temporal.mid"), 1);
  EXPECT_NE(folder.copy("midi\\missing.qzm", "midi\\temporal.mid"), "");
  EXPECT_FALSE(fs::exists(user.path / "midi")) << "nor after a copy that failed";
  EXPECT_EQ(folder.remove("midi\\title.qzm"), 1) << "the game folder's files are never removed";
  EXPECT_TRUE(fs::exists(game.path / "midi" / "title.qzm"));
}

// The first start from a game folder the game may not write: setup, notice and title to
// the menu, the game folder left as it was and the answers kept for the next start.
TEST(UserFolders, FirstStartFromAReadOnlyFolderToTheMenu) {
  ScratchFolder user;
  std::map<std::string, std::string> before;
  std::string speed, font;
  {
    TestGame t(TestGameOptions{.withSettings = false, .start = false, .media = recording(), .userData = user.path});
    before = snapshot(t.folder.path());
    setupToMenu(t, user.path / "midi" / "temporal.mid");
    EXPECT_EQ(snapshot(t.folder.path()), before) << "the game folder is untouched";
    speed = readFile(user.path / "Speed");
    font = readFile(user.path / "fontcfg.txt");
  }
  // Byte for byte what a writable game folder gets for the same answers.
  TestGame writable(TestGameOptions{.withSettings = false});
  writable.key(platform::VK_DOWN);
  writable.key(platform::VK_DOWN);
  writable.key(platform::VK_RETURN);
  writable.key(platform::VK_RETURN);
  EXPECT_EQ(speed, writable.folder.read("Speed"));
  EXPECT_EQ(font, writable.folder.read("fontcfg.txt"));

  // The next start reads the answers back and skips the setup.
  TestGame again(TestGameOptions{.withSettings = false, .userData = user.path});
  EXPECT_EQ(again.g().gameMode, kModeEvent);
  EXPECT_EQ(again.g().settings.speedClass, kSpeedFast);
}

TEST(UserFolders, ThePlayersSettingsWinOverTheGameFolders) {
  ScratchFolder user;
  writeFile(user.path / "Speed", speedFile(1, 1, 0));
  writeFile(user.path / "fontcfg.txt", fontFile(2));
  TestGame t(TestGameOptions{.withSettings = false, .start = false, .userData = user.path});
  t.folder.write("Speed", speedFile(0, 0, 0));
  t.folder.write("fontcfg.txt", fontFile(0));
  t.host.start(t.game);
  EXPECT_EQ(t.g().gameMode, kModeEvent);
  EXPECT_EQ(t.g().settings.speedClass, kSpeedMiddle);
  EXPECT_EQ(t.g().settings.challengeSeen, kChallengeSeen);
  EXPECT_EQ(t.g().settings.fontChoice, kFontMincho);
}

// A killed game leaves its music copy behind; the next start plays on over it, wherever
// the copy lives.
TEST(UserFolders, AStaleMusicCopyNeverStopsTheNextStart) {
  for (bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only game folder" : "writable game folder");
    ScratchFolder user;
    TestGame t(TestGameOptions{.start = false, .media = recording(), .userData = readOnly ? user.path : fs::path()});
    const std::string stale = "MThd stale copy of another piece";
    writeFile(t.folder.path() / "midi" / "temporal.mid", stale);
    if (readOnly) writeFile(user.path / "midi" / "temporal.mid", stale);
    t.host.start(t.game);
    GameState& g = t.g();
    ASSERT_TRUE(t.tickUntil([&] { return g.script.eventNo == kEventNotice && g.script.scriptStep == 4; }));
    t.key(platform::VK_RETURN);
    ASSERT_TRUE(t.tickUntil([&] { return g.script.eventNo == kEventTitle && g.script.scriptStep == 4; }))
        << "the title";
    EXPECT_FALSE(t.host.quitStatus.has_value());
    EXPECT_TRUE(g.musicPlaying);
    const fs::path copy = (readOnly ? user.path : t.folder.path()) / "midi" / "temporal.mid";
    EXPECT_EQ(readFile(copy), readFile(t.folder.path() / "midi" / "title.qzm"));
  }
}

// Run by tests/install_test.sh over an installed game folder it made read-only, as an
// ordinary user, with the per-user folders pointing into a scratch home.
TEST(InstalledGame, FromSetupToTheMenuLeavingTheGameFolderUntouched) {
  const char* installed = std::getenv("DICEPALACE_INSTALLED_GAME");
  if (!installed) GTEST_SKIP() << "run by the install test over an installed game";
  const fs::path game = installed;
  ASSERT_FALSE(platform::gameFilesWritable(game)) << game;
  const fs::path user = platform::userDataFolder(platform::processEnvironment());
  ASSERT_FALSE(user.empty());
  const std::map<std::string, std::string> before = snapshot(game);
  {
    TestGame t(TestGameOptions{
        .withSettings = false, .start = false, .media = recording(), .gameFolder = game, .userData = user});
    setupToMenu(t, user / "midi" / "temporal.mid");
  }
  EXPECT_EQ(snapshot(game), before);
  EXPECT_EQ(readFile(user / "Speed"), speedFile(2, 0, 0));
  TestGame again(TestGameOptions{.withSettings = false, .gameFolder = game, .userData = user});
  EXPECT_EQ(again.g().gameMode, kModeEvent) << "the next start skips the setup";
}

// Every file the game reads from outside is taken whole only when it is a plain file within
// its bound: a link to an endless device, a named pipe or a folder is refused at once (never
// waited on, never read into memory without end), and so is a file past its bound.
TEST(FileReading, OnlyPlainFilesWithinTheirBound) {
  ScratchFolder dir;
  writeFile(dir.path / "small", "abc");
  writeFile(dir.path / "at-bound", std::string(64, 'x'));
  writeFile(dir.path / "past-bound", std::string(65, 'x'));
  fs::create_symlink("/dev/zero", dir.path / "zeroes");
  ASSERT_EQ(::mkfifo((dir.path / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir.path / "folder");
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
    bool notRegular, tooLarge;
    int error;
    const char* why;
  } cases[] = {
      {"small", "abc", false, false, 0, ""},
      {"at-bound", std::string(64, 'x'), false, false, 0, ""},
      {"past-bound", std::nullopt, false, true, 0, "larger than 64 bytes"},
      {"zeroes", std::nullopt, true, false, 0, "not a regular file"},
      {"pipe", std::nullopt, true, false, 0, "not a regular file"},
      {"folder", std::nullopt, true, false, 0, "not a regular file"},
      {"missing", std::nullopt, false, false, ENOENT, "No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::FileBytes got = platform::readRegularFile(dir.path / c.name, 64);
    EXPECT_EQ(got.bytes, c.bytes);
    EXPECT_EQ(got.notRegular, c.notRegular);
    EXPECT_EQ(got.tooLarge, c.tooLarge);
    EXPECT_EQ(got.error, c.error);
    EXPECT_NE(got.why().english.find(c.why), std::string::npos) << got.why().english;
    EXPECT_EQ(got.why().japanese.empty(), got.bytes.has_value());
  }
}

// A name from outside (a journal's, say) never leads a write, copy or removal out of the game
// folder, nor through one of its links.
TEST(FileReading, NamesThatLeaveTheGameFolderAreRefused) {
  struct Case {
    const char* name;
    bool inside;
  } cases[] = {
      {"Speed.", true},
      {"font\\word_t.", true},
      {"midi\\temporal.mid", true},
      {"..\\Speed.", false},
      {"midi\\..\\..\\x", false},
      {"/tmp/x", false},
      {"\\tmp\\x", false},
      {"", false},
      {".", false},
      {"a\\\\b", true},
      {"..", false},
  };
  for (const Case& c : cases) EXPECT_EQ(GameFolder::staysInside(c.name), c.inside) << c.name;

  ScratchFolder dir;
  fs::create_directory(dir.path / "game");
  const GameFolder folder(dir.path / "game");
  writeFile(dir.path / "game" / "Speed", "mine");
  EXPECT_NE(folder.writeBytesAtomically("..\\outside.", "x"), "");
  EXPECT_NE(folder.copy("Speed.", "..\\outside."), "");
  EXPECT_NE(folder.copy("..\\game\\Speed.", "copy."), "");
  EXPECT_EQ(folder.remove("..\\game\\Speed."), -1);
  EXPECT_FALSE(fs::exists(dir.path / "outside"));
  EXPECT_FALSE(fs::exists(dir.path / "game" / "copy"));
  EXPECT_EQ(readFile(dir.path / "game" / "Speed"), "mine");
}

// A signal that interrupts the kernel's copy (a fuzzer's or profiler's timer, say) is no
// failure of the files: the music copy is made all the same. The timer fires far more often
// than any real one, so nearly every copy of the large file is interrupted at least once.
TEST(FileReading, ACopyInterruptedByASignalIsMadeAllTheSame) {
  ScratchFolder dir;
  fs::create_directory(dir.path / "game");
  const GameFolder folder(dir.path / "game");
  std::string piece(4 << 20, '\0');
  for (std::size_t i = 0; i < piece.size(); ++i) piece[i] = char(i * 131 % 251);
  writeFile(dir.path / "game" / "midi" / "title.qzm", piece);

  struct sigaction quiet = {};
  struct sigaction before = {};
  quiet.sa_handler = [](int) {};  // no SA_RESTART: the copy sees EINTR
  ASSERT_EQ(::sigaction(SIGALRM, &quiet, &before), 0);
  const itimerval often{{0, 50}, {0, 50}}, off{};
  ::setitimer(ITIMER_REAL, &often, nullptr);
  std::vector<std::string> errors;
  for (int i = 0; i < 20; ++i)
    if (std::string e = folder.copy("midi\\title.qzm", "midi\\temporal.mid"); !e.empty())
      errors.push_back(std::move(e));
  ::setitimer(ITIMER_REAL, &off, nullptr);
  ::sigaction(SIGALRM, &before, nullptr);

  EXPECT_EQ(errors, std::vector<std::string>{});
  EXPECT_TRUE(readFile(dir.path / "game" / "midi" / "temporal.mid") == piece);
}

// The names in a folder, each with what it is: what "nothing left behind" compares.
std::map<std::string, std::string> entries(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    out[e.path().filename().string()] = e.is_symlink()     ? "link to " + fs::read_symlink(e.path()).string()
                                        : e.is_directory() ? "folder"
                                                           : "file " + readFile(e.path());
  return out;
}

// Whatever lies at the name the temporary once had, or at the target itself, is never
// written through: a link there would have made the game overwrite whatever it names. The
// write still succeeds and leaves no temporary behind.
TEST(FileWriting, NothingPlantedBesideTheTargetIsWrittenThrough) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& game, const fs::path& elsewhere)> plant;
    std::map<std::string, std::string> after;  // the game folder afterwards
  } cases[] = {
      {"a link at NAME.new",
       [](const fs::path& game, const fs::path& elsewhere) {
         fs::create_symlink(elsewhere / "victim", game / "Speed.new");
       },
       {{"Speed", "file new"}, {"Speed.new", "link to "}}},
      {"a dangling link at NAME.new",
       [](const fs::path& game, const fs::path& elsewhere) {
         fs::create_symlink(elsewhere / "not-yet", game / "Speed.new");
       },
       {{"Speed", "file new"}, {"Speed.new", "link to "}}},
      {"a file at NAME.new",
       [](const fs::path& game, const fs::path&) { writeFile(game / "Speed.new", "someone's"); },
       {{"Speed", "file new"}, {"Speed.new", "file someone's"}}},
      {"a folder at NAME.new",
       [](const fs::path& game, const fs::path&) { writeFile(game / "Speed.new" / "inside", "x"); },
       {{"Speed", "file new"}, {"Speed.new", "folder"}}},
      {"a link at the target itself: the link is replaced",
       [](const fs::path& game, const fs::path& elsewhere) {
         fs::remove(game / "Speed");
         fs::create_symlink(elsewhere / "victim", game / "Speed");
       },
       {{"Speed", "file new"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    const fs::path game = dir.path / "game", elsewhere = dir.path / "elsewhere";
    writeFile(game / "Speed", "old");
    writeFile(elsewhere / "victim", "victim's");
    c.plant(game, elsewhere);
    std::map<std::string, std::string> planted = entries(game);
    EXPECT_EQ(GameFolder(game).writeBytesAtomically("Speed.", "new"), "");
    std::map<std::string, std::string> after = entries(game);
    // A planted link is compared with what it was, whatever it names.
    for (auto& [name, what] : after)
      if (what.starts_with("link to ")) {
        EXPECT_EQ(what, planted[name]) << name;
        what = "link to ";
      }
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(entries(elsewhere), (std::map<std::string, std::string>{{"victim", "file victim's"}}));
    if (fs::is_directory(game / "Speed.new")) {
      EXPECT_EQ(readFile(game / "Speed.new" / "inside"), "x");
    }
  }
}

// A write that fails keeps the old content and leaves no temporary behind: a folder in the
// target's place, and a file too large for what the process may write (as a full disk
// stops a write part way).
TEST(FileWriting, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  ScratchFolder dir;
  writeFile(dir.path / "Speed", "old");
  writeFile(dir.path / "fontcfg.txt" / "inside", "x");
  const GameFolder folder(dir.path);
  const std::map<std::string, std::string> before = entries(dir.path);

  const std::string intoFolder = folder.writeBytesAtomically("fontcfg.txt", "new");
  EXPECT_EQ(intoFolder.rfind((dir.path / "fontcfg.txt").string() + ": ", 0), 0u) << intoFolder;

  std::string tooLarge;
  {
    testing_support::FileSizeLimit limit(4096);
    tooLarge = folder.writeBytesAtomically("Speed.", std::string(8192, 'n'));
  }
  EXPECT_EQ(tooLarge, (dir.path / "Speed").string() + ": " + std::strerror(EFBIG));

  EXPECT_EQ(entries(dir.path), before);
}

// With the game folder and the per-user folder both read-only, the write names the folder
// that could not be made and the real reason, not a missing file.
TEST(FileReading, AFolderThatCannotBeMadeIsNamedWithItsReason) {
  ScratchFolder dir;
  fs::create_directories(dir.path / "game");
  fs::create_directories(dir.path / "data");
  fs::permissions(dir.path / "data", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir.path, fs::perms::others_all, fs::perm_options::add);
  const GameFolder folder(dir.path / "game", dir.path / "data" / "dicepalace");
  const std::string expected = (dir.path / "data" / "dicepalace").string() + ": Permission denied";
  // Root writes through permission bits: as root the write runs in a child that has become
  // "nobody".
  if (::geteuid() != 0) {
    EXPECT_EQ(folder.writeBytesAtomically("Speed.", "1"), expected);
  } else {
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      ::_exit(folder.writeBytesAtomically("Speed.", "1") == expected ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  // Some other reason for the same failure: a file where the folder should go.
  writeFile(dir.path / "game-data", "a file");
  const GameFolder blocked(dir.path / "game", dir.path / "game-data" / "dicepalace");
  EXPECT_EQ(blocked.writeBytesAtomically("Speed.", "1"),
            (dir.path / "game-data" / "dicepalace").string() + ": Not a directory");
}

// The data is found beside the program (a build, a copied game folder) before the installed
// data folder, which serves an installed program with nothing beside it.
TEST(UserFolders, TheGameDataIsBesideTheProgramOrWhereTheInstallPutIt) {
  ScratchFolder dir;
  const fs::path program = dir.path / "games";
  const fs::path installed = dir.path / "share" / "games" / "dicepalace";
  fs::create_directories(program);
  EXPECT_EQ(platform::gameDataFolder(program), program) << "no data anywhere: the program's folder is named";
  fs::create_directories(installed / "font");
  EXPECT_EQ(platform::gameDataFolder(program), installed);
  fs::create_directories(program / "font");
  EXPECT_EQ(platform::gameDataFolder(program), program) << "a copied game folder plays its own data";
}
