// The game behind the player's menu: recorded in memory as it goes, and replaced by a saved
// game's replay when one loads.
#include "session/session.h"

#include <algorithm>

#include "frame/frame.h"
#include "frame/game.h"
#include "frame/settings.h"
#include "platform/audio/media_recording.h"
#include "session/game_journal.h"
#include "session/replay.h"

using platform::Journal;
using platform::JournalMedia;
using platform::TimerId;

namespace session {

namespace {

// A load keeps this many of the latest media commands of its replay: enough to see which
// piece is open at the end.
constexpr std::size_t kLoadMediaHistory = 64;

// A load's replay asks whether to go on once in this many ticks: the longest of them, an
// effect's, takes well under a millisecond.
constexpr int kTicksBetweenAsking = 32;

// The largest music file copied when a load starts the piece again.
constexpr std::size_t kLargestMusic = std::size_t(16) << 20;

}  // namespace

SessionMedia::SessionMedia(std::unique_ptr<platform::Media> device)
    : silent_(dynamic_cast<platform::SilentMedia*>(device.get()) != nullptr) {
  live_ = std::make_unique<JournalMedia>(std::move(device), [this] {
    if (ended) ended();
  });
}

std::uint64_t stateFingerprint(const GameState& g, std::int64_t tick) {
  std::uint64_t h = frameFingerprint(g.platform.window.captureGame());
  for (const std::int64_t v :
       {std::int64_t(number(g.gameMode)), std::int64_t(number(g.selectScreen)), std::int64_t(number(g.script.eventNo)),
        std::int64_t(g.script.scriptStep), std::int64_t(number(g.script.transitionNo)), tick}) {
    h ^= std::uint64_t(v);
    h *= 1099511628211ull;
  }
  return h;
}

Session::Session(platform::Platform& host, std::uint64_t seed) : host_(host), game_(std::make_unique<Game>(host)) {
  host_.random.fixSeed(seed);
  Journal header = journalHeaderFor(host_.folder, seed, false);
  header.language = host_.language;
  record(header, 0);
}

Session::Session(platform::Platform& host, SessionMedia& media, std::uint64_t seed) : Session(host, seed) {
  attach(media);
}

Session::~Session() {
  cancelLoad();
  if (media_) media_->ended = nullptr;
}

void Session::attach(SessionMedia& media) {
  media_ = &media;
  media_->ended = [this] { recorder_->musicEnded(); };
  header_.silentMedia = media.silent();
}

SessionMedia& Session::media() {
  // The host makes its media when first asked, and hands it to attach() on the way.
  if (!media_) host_.media();
  if (!media_) throw std::logic_error("the host's media is not the session's");
  return *media_;
}

void Session::record(const Journal& header, std::int64_t fromTick) {
  header_ = header;
  header_.events.clear();
  header_.endTick.reset();
  text_.clear();
  for (const platform::JournalEvent& e : header.events) text_ += platform::journalLine(e);
  if (out) out(platform::journalHeader(header_) + text_, true);
  recorder_ = std::make_unique<platform::JournalRecorder>(
      *game_,
      [this](const std::string& line) {
        text_ += line;
        if (out) out(line, false);
      },
      fromTick);
}

void Session::load() {
  // A journal written as it goes says at once whether the game has sound: the media is made
  // now. Otherwise it waits for the host, which makes it once the first picture is up.
  if (out) {
    media();
    out(platform::journalHeader(header_), true);
  }
  if (prepareGame) prepareGame(*game_);
  recorder_->load();
}

std::uint64_t Session::fingerprint() const { return stateFingerprint(game_->state, tick()); }

void Session::timer(platform::TimerId id) {
  recorder_->timer(id);
  if (id == TimerId::total && momentWanted && view().rowWait() != view::RowWait::none) {
    momentWanted = false;
    if (momentTaken) momentTaken(tick(), fingerprint());
  }
}

Journal Session::journalAt(std::int64_t tick) {
  Journal cut = parseGameJournal(journalText());
  std::erase_if(cut.events, [tick](const platform::JournalEvent& e) { return e.tick >= tick; });
  cut.endTick = tick;
  return cut;
}

std::string Session::journalText() {
  media();
  return platform::journalHeader(header_) + text_ + platform::journalEndLine(tick());
}

void Session::finish() {
  finished_ = true;
  recorder_->finish();
}

void Session::note(const std::string& what) {
  if (finished_) return;
  const std::string line = "# " + std::to_string(tick()) + ' ' + what + '\n';
  text_ += line;
  if (out) out(line, false);
}

namespace {

// What a replay and the game around it each keep of the host: a load swaps them in and out,
// so the running game's picture, timers and files stand untouched between the slices of a
// load, and come back as they were when the load is refused or cancelled.
struct HostSide {
  std::vector<platform::Surface*> overlays;
  platform::Surface layer{"replay layer", platform::kClientWidth, platform::kClientHeight};
  platform::Timers timers;
  platform::Random random;
  platform::GameFolder folder;
  std::string language, caption;

  void swapWith(platform::Platform& host) {
    std::vector<platform::Surface*> theirs = host.window.overlays();
    host.window.clearOverlays();
    for (platform::Surface* o : overlays) host.window.addOverlay(o);
    overlays = std::move(theirs);
    std::swap(layer, host.window.layer);
    host.window.layer.touch();
    std::swap(timers, host.timers);
    std::swap(random, host.random);
    std::swap(folder, host.folder);
    std::swap(language, host.language);
    std::swap(caption, host.window.caption);
  }
};

int progressBits(const Settings& s) {
  return (s.challengeSeen != kChallengeNotSeen ? platform::Handlers::kProgressChallengeSeen : 0) |
         (s.gameCleared != kGameNotCleared ? platform::Handlers::kProgressGameCleared : 0);
}

// The flags the player's "Speed" file holds (none when it cannot be read).
int progressBits(const platform::GameFolder& folder) {
  const auto bytes = folder.readBytes("Speed.", kSettingFileLimit);
  if (!bytes) return 0;
  const std::vector<int> values = parseSpeedFile(*bytes);
  Settings s;
  if (values.size() > 1) s.challengeSeen = numbered<ChallengeSeen>(values[1]);
  if (values.size() > 2) s.gameCleared = numbered<GameCleared>(values[2]);
  return progressBits(s);
}

}  // namespace

// A saved game being replayed in the running one's place, a slice at a time.
struct Session::Load {
  Load(Journal j, std::optional<std::uint64_t> fp) : journal(std::move(j)), fingerprint(fp) {}
  Journal journal;
  std::optional<std::uint64_t> fingerprint;
  HostSide side;  // the replay's while the running game is in, the running game's during a slice
  std::unique_ptr<platform::Media> device;
  const platform::RecordingMedia* recording = nullptr;
  std::unique_ptr<JournalMedia> replayMedia;
  std::unique_ptr<ScratchFolder> scratch;
  std::unique_ptr<Game> next;
  std::unique_ptr<platform::JournalPlayer> player;
  std::string refused;
  bool over = false;
  bool inReplay = false;
};

void Session::enterReplay() {
  load_->side.swapWith(host_);
  media().divert(load_->replayMedia.get());
  load_->inReplay = true;
}

void Session::leaveReplay() {
  media().divert(nullptr);
  load_->side.swapWith(host_);
  load_->inReplay = false;
}

std::string Session::startLoad(Journal journal, std::optional<std::uint64_t> fingerprint) {
  // A replay that closes the window would close this one.
  for (const platform::JournalEvent& e : journal.events)
    if (e.kind == platform::JournalEvent::Close) return "the saved game ends with the window closed";
  load_ = std::make_unique<Load>(std::move(journal), fingerprint);
  Load& l = *load_;
  l.device = replayDevice(l.journal, kLoadMediaHistory);
  l.recording = dynamic_cast<const platform::RecordingMedia*>(l.device.get());
  l.replayMedia = std::make_unique<JournalMedia>(std::move(l.device));
  try {
    l.scratch = std::make_unique<ScratchFolder>(host_.folder.root());
  } catch (const std::exception& e) {
    load_.reset();
    return e.what();
  }
  // The replay starts on the running game's picture, as a game's start-up finds the window.
  l.side.layer = host_.window.layer;
  l.side.folder = platform::GameFolder(l.scratch->path());
  l.side.random = host_.random;
  l.side.random.fixSeed(l.journal.seed);
  l.side.language = l.journal.language;
  l.side.caption = host_.window.caption;
  enterReplay();
  try {
    restoreJournalFiles(l.journal, host_.folder);
    l.next = std::make_unique<Game>(host_);
    if (prepareGame) prepareGame(*l.next);
    l.player = std::make_unique<platform::JournalPlayer>(*l.next, l.journal, host_, *l.replayMedia);
    l.player->load();
  } catch (const std::exception& e) {
    l.refused = e.what();
    l.over = true;
  }
  leaveReplay();
  return "";
}

double Session::loadFraction() const {
  if (!load_ || !load_->player) return 0;
  const std::int64_t last = std::max<std::int64_t>(1, load_->journal.lastTick());
  return std::clamp(double(load_->player->tick()) / double(last), 0.0, 1.0);
}

void Session::cancelLoad() {
  if (!load_) return;
  if (load_->inReplay) leaveReplay();
  load_.reset();
}

bool Session::continueLoad(const std::function<bool()>& more) {
  if (!load_) return true;
  Load& l = *load_;
  if (!l.over) {
    enterReplay();
    try {
      platform::JournalPlayer& player = *l.player;
      // The game's timers run on a clock of their own, as fast as they go. `more` is asked
      // between runs of ticks, not at each: a clock read costs more than an idle tick.
      for (int run = 0; !player.over() && !player.closed() && (run++ % kTicksBetweenAsking != 0 || more());) {
        if (!host_.timers.enabled(TimerId::total))
          throw platform::JournalError("the game stopped its timer at tick " + std::to_string(player.tick()) +
                                       ", before the save's tick " + std::to_string(l.journal.lastTick()));
        host_.timers.advanceTo(host_.timers.nextDeadline());
        // The game timer before the music watch when both fall due together, as on the headless host.
        if (host_.timers.takeDue(TimerId::total)) {
          player.timer(TimerId::total);
          if (momentWanted && view::GameView(*l.next).rowWait() != view::RowWait::none) {
            momentWanted = false;
            if (momentTaken) momentTaken(player.tick(), stateFingerprint(l.next->state, player.tick()));
          }
        }
        // A music watch with nothing to watch does nothing: its ticks are dropped, as the window does.
        if (host_.timers.takeDue(TimerId::midiw) && !player.musicWatchIdle()) player.timer(TimerId::midiw);
      }
      l.over = player.over() || player.closed();
    } catch (const std::exception& e) {
      l.refused = e.what();
      l.over = true;
    }
    leaveReplay();
    if (!l.over) return false;
  }
  loadResult_ = l.refused.empty() ? finishLoad() : l.refused;
  load_.reset();
  return true;
}

std::string Session::finishLoad() {
  Load& l = *load_;
  const std::int64_t reached = l.player->tick();
  const platform::GameFolder mine = host_.folder;
  // What the player has earned only grows: flags the player's files or the running game hold
  // and the loaded game lacks are raised in it, as an input at its tick.
  const int lacking =
      (progressBits(mine) | progressBits(game_->state.settings)) & ~progressBits(l.next->state.settings);
  enterReplay();
  if (l.fingerprint && stateFingerprint(l.next->state, reached) != *l.fingerprint) {
    leaveReplay();
    return "this build replays the saved game to another state than the one it was saved in";
  }
  std::string refused;
  try {
    if (lacking) l.next->changeSetting(Setting::progress, lacking);
    // The loaded game's setting files take the place of the old ones.
    for (const char* name : kJournalFiles)
      if (const auto bytes = host_.folder.readBytes(name, kSettingFileLimit))
        if (const std::string error = mine.writeBytesAtomically(name, *bytes); !error.empty())
          refused = std::string("the setting file ") + name + " cannot be written: " + error;
  } catch (const std::exception& e) {
    refused = e.what();
  }
  leaveReplay();
  if (!refused.empty()) return refused;

  // The replay's side becomes the host's, but for the folder (the game goes on in the
  // player's) and the clock, which goes back to the running game's.
  l.side.swapWith(host_);
  host_.folder = mine;
  const std::int64_t now = l.side.timers.now();
  // The old game's piece goes; the loaded one's starts again from its beginning.
  platform::Media& device = media().device();
  device.sndPlaySound("");
  if (game_->state.musicPlaying) {
    device.mciSendString(std::string("stop ") + kMusicAlias, nullptr);
    device.mciSendString(std::string("close ") + kMusicAlias, nullptr);
  }
  if (l.recording && l.next->state.musicPlaying && !l.recording->pieceFile().empty()) {
    const auto bytes = platform::GameFolder(l.scratch->path()).readBytes(kTemporaryMusic, kLargestMusic);
    if (!l.recording->copiedFrom().empty()) device.musicCopiedFrom(kTemporaryMusic, l.recording->copiedFrom());
    if (bytes && host_.folder.writeBytesAtomically(kTemporaryMusic, *bytes).empty() &&
        device.mciSendString(std::string("open ") + kTemporaryMusic + " alias " + kMusicAlias, nullptr) == 0)
      device.mciSendString(std::string("play ") + kMusicAlias + " notify", nullptr);
  }
  host_.timers.rebase(now);
  game_ = std::move(l.next);
  Journal header = l.journal;
  header.events.clear();
  header.endTick.reset();
  for (const platform::JournalEvent& e : l.journal.events)
    if (e.tick <= reached && e.kind != platform::JournalEvent::Close) header.events.push_back(e);
  if (lacking) header.events.push_back({reached, platform::JournalEvent::Progress, lacking});
  record(header, reached);
  return "";
}

Journal Session::freshStart() const {
  // A seed of its own, as a new start of the program would have; from this game's, so that a
  // journal of the whole session stays a replay of it.
  const std::uint64_t seed = header_.seed * 6364136223846793005ull + std::uint64_t(tick()) + 1442695040888963407ull;
  Journal fresh = journalHeaderFor(host_.folder, seed, header_.silentMedia);
  fresh.language = host_.language;
  fresh.endTick = 0;
  return fresh;
}

std::string Session::loadJournal(Journal journal, std::uint64_t fingerprint) {
  if (std::string refused = startLoad(std::move(journal), fingerprint); !refused.empty()) return refused;
  continueLoad([] { return true; });
  return loadResult_;
}

}  // namespace session
