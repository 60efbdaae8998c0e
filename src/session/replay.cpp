// Recording a game to a journal and playing one back on the headless host.
#include "session/replay.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <iomanip>
#include <sstream>

#include "frame/settings.h"
#include "platform/audio/media_recording.h"

namespace fs = std::filesystem;
using platform::Journal;
using platform::JournalError;
using platform::JournalMedia;

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void noteStopSignal(int signal) { stopSignal = signal; }

// A replay keeps this many of the latest media commands and effects: enough to look back
// on, bounded however long the journal runs.
constexpr std::size_t kReplayMediaHistory = 4096;

}  // namespace

void stopReplaysOnSignals() {
  struct sigaction action {};
  action.sa_handler = noteStopSignal;
  sigemptyset(&action.sa_mask);
  // A closed terminal (SIGHUP) stops a replay as a kill does.
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

ReplayStopped::ReplayStopped(int signal)
    : std::runtime_error(std::string("stopped by ") + (signal == SIGINT    ? "SIGINT"
                                                       : signal == SIGTERM ? "SIGTERM"
                                                       : signal == SIGHUP  ? "SIGHUP"
                                                                           : "a signal")),
      signal(signal) {}

platform::Journal parseGameJournal(std::string_view text) { return platform::parseJournal(text, kJournalFiles); }

platform::Journal readJournalFile(const fs::path& file) {
  const platform::FileBytes read = platform::readRegularFile(file, Journal::kLargestText);
  if (!read.bytes) throw JournalError(read.why().english);
  return parseGameJournal(*read.bytes);
}

namespace {

constexpr std::string_view kScratchPrefix = "dicepalace-replay-";

// The process a scratch folder's name says made it ("dicepalace-replay-<pid>-XXXXXX", the
// last six as mkdtemp makes them); 0 when the name is none of ours.
pid_t scratchOwner(std::string_view name) {
  if (!name.starts_with(kScratchPrefix)) return 0;
  name.remove_prefix(kScratchPrefix.size());
  const std::size_t dash = name.find('-');
  if (dash == 0 || dash > 9 || name[0] == '0' || name.size() != dash + 7) return 0;
  pid_t pid = 0;
  for (char c : name.substr(0, dash)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  for (char c : name.substr(dash + 1))
    if (!std::isalnum(static_cast<unsigned char>(c))) return 0;
  return pid;
}

}  // namespace

ScratchFolder::ScratchFolder(const fs::path& dataFolder) {
  // The name carries this process's id, so that a later start can tell a folder left by a
  // process that was killed (sweepStaleScratchFolders) from one still in use.
  std::string pattern =
      (fs::temp_directory_path() / (std::string(kScratchPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the replay");
  path_ = pattern;
  for (const char* linked : {"font", "charact", "graphic", "se", "locale", "lang"})
    if (fs::exists(dataFolder / linked))
      fs::create_directory_symlink(fs::absolute(dataFolder / linked), path_ / linked);
  // The music folder is real, so the temporary music file lands here only.
  fs::create_directory(path_ / "midi");
  if (fs::exists(dataFolder / "midi"))
    for (const auto& entry : fs::directory_iterator(dataFolder / "midi"))
      if (entry.path().filename() != "temporal.mid")
        fs::create_symlink(fs::absolute(entry.path()), path_ / "midi" / entry.path().filename());
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void sweepStaleScratchFolders(const fs::path& tempFolder) {
  std::error_code ec;
  for (fs::directory_iterator it(tempFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t owner = scratchOwner(it->path().filename().string());
    if (owner <= 0) continue;
    // Ours: a folder itself (not a link to one), made by mkdtemp (mode 0700) as this user.
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 07777) != 0700)
      continue;
    // Gone only when no process has that id; one of another user's (EPERM) is alive.
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    // remove_all removes the links inside (to the game's data) and never follows them; no
    // one else can put anything in a folder of mode 0700, nor swap it in a sticky /tmp.
    std::error_code removed;
    fs::remove_all(it->path(), removed);
  }
}

void restoreJournalFiles(const Journal& journal, const platform::GameFolder& folder) {
  for (const char* name : kJournalFiles) folder.remove(name);
  for (const auto& [name, bytes] : journal.files) {
    // A journal made in memory has not been through the reader's check of names.
    if (std::none_of(std::begin(kJournalFiles), std::end(kJournalFiles),
                     [&name = name](const char* n) { return name == n; }))
      throw JournalError("\"" + name + "\" is not a file a journal may carry");
    if (!bytes) continue;
    const std::string error = folder.writeBytesAtomically(name, *bytes);
    if (!error.empty()) throw JournalError("the file " + name + " cannot be put in place: " + error);
  }
}

Journal journalHeaderFor(const platform::GameFolder& folder, std::uint64_t seed, bool silentMedia) {
  Journal j;
  j.seed = seed;
  j.silentMedia = silentMedia;
  for (const char* name : kJournalFiles) j.files.emplace_back(name, folder.readBytes(name, kSettingFileLimit));
  return j;
}

std::unique_ptr<platform::Media> replayDevice(const Journal& journal, std::size_t keep) {
  if (journal.silentMedia) return std::make_unique<platform::SilentMedia>();
  auto recording = std::make_unique<platform::RecordingMedia>();
  recording->keepLatest(keep);
  return recording;
}

namespace {

std::unique_ptr<platform::Media> replayMedia(const Journal& journal) {
  return std::make_unique<JournalMedia>(replayDevice(journal, kReplayMediaHistory));
}

}  // namespace

HeadlessReplay::HeadlessReplay(const Journal& journal, const fs::path& folder)
    : host(folder, replayMedia(journal)),
      game(host),
      journal_(journal),
      media_(static_cast<JournalMedia*>(&host.media())),
      player_(game, journal, host, *media_) {
  restoreJournalFiles(journal, host.folder);
  host.random.fixSeed(journal.seed);
  host.language = journal.language;
}

void HeadlessReplay::run(const std::function<void()>& afterTick) {
  player_.onTick = afterTick;
  host.start(player_);
  while (!player_.over() && !player_.closed() && !host.quitStatus) {
    if (stopSignal) throw ReplayStopped(stopSignal);
    if (!host.timers.enabled(platform::TimerId::total))
      throw JournalError("the game stopped its timer at tick " + std::to_string(player_.tick()) +
                         ", before the journal's end at tick " + std::to_string(journal_.lastTick()));
    host.ticks(1);
  }
}

std::uint64_t frameFingerprint(const platform::Surface& shot) {
  std::uint64_t h = 14695981039346656037ull;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const platform::Pixel p = shot.row(y)[x];
      for (int i = 0; i < 3; ++i) {
        h ^= (p >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
      }
    }
  return h;
}

std::string HeadlessReplay::finalState() const {
  const GameState& g = game.state;
  std::ostringstream s;
  s << "ticks " << player_.tick() << '\n';
  // The numbers themselves: recorded games' final states hold them.
  s << "mode " << number(g.gameMode) << " screen " << number(g.selectScreen) << " event " << number(g.script.eventNo)
    << " step " << g.script.scriptStep << " transition " << number(g.script.transitionNo) << '\n';
  s << "menu " << number(g.menus.menuChoice) << " rule " << number(g.menus.ruleSet) << " vs-computer "
    << int(g.menus.vsComputer) << " winner " << number(g.duel.winner) << '\n';
  for (const char* name : kJournalFiles) {
    const std::optional<std::string> bytes = host.folder.readBytes(name, kSettingFileLimit);
    s << "file " << name << ' ';
    if (!bytes) {
      s << "-\n";
      continue;
    }
    for (unsigned char c : *bytes) s << std::hex << std::setw(2) << std::setfill('0') << int(c);
    s << std::dec << '\n';
  }
  s << "frame " << std::hex << std::setw(16) << std::setfill('0') << frameFingerprint(host.capture()) << std::dec
    << '\n';
  return s.str();
}
