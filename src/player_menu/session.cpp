// The game behind the player's menu: recorded in memory as it goes, and replaced by a saved
// game's replay when one loads.
#include "player_menu/session.h"

#include <algorithm>

#include "frame/frame.h"
#include "frame/settings.h"
#include "platform/audio/media_recording.h"
#include "player_menu/replay.h"

using platform::Journal;
using platform::JournalMedia;
using platform::TimerId;

namespace player_menu {

namespace {

// A load keeps this many of the latest media commands of its replay: enough to see which
// piece is open at the end.
constexpr std::size_t kLoadMediaHistory = 64;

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

// What a load changes on the host, kept to put back when the loaded game is refused.
struct HostState {
  explicit HostState(platform::Platform& host)
      : host(host),
        overlays(host.window.overlays()),
        layer(host.window.layer),
        timers(host.timers),
        random(host.random),
        folder(host.folder),
        language(host.language),
        caption(host.window.caption) {}
  void putBack() {
    host.window.clearOverlays();
    for (platform::Surface* o : overlays) host.window.addOverlay(o);
    host.window.layer = layer;
    host.window.layer.touch();
    host.timers = timers;
    host.random = random;
    host.folder = folder;
    host.language = language;
    host.window.caption = caption;
  }
  platform::Platform& host;
  std::vector<platform::Surface*> overlays;
  platform::Surface layer;
  platform::Timers timers;
  platform::Random random;
  platform::GameFolder folder;
  std::string language, caption;
};

// Runs the journal's game on the host's timers, on a clock of its own, as fast as it goes.
void replayOnHost(platform::Platform& host, platform::JournalPlayer& player, std::int64_t lastTick) {
  player.load();
  while (!player.over() && !player.closed()) {
    if (!host.timers.enabled(TimerId::total))
      throw platform::JournalError("the game stopped its timer at tick " + std::to_string(player.tick()) +
                                   ", before the save's tick " + std::to_string(lastTick));
    host.timers.advanceTo(host.timers.nextDeadline());
    // The game timer before the music watch when both fall due together, as on the headless host.
    if (host.timers.takeDue(TimerId::total)) player.timer(TimerId::total);
    if (host.timers.takeDue(TimerId::midiw)) player.timer(TimerId::midiw);
  }
}

}  // namespace

std::string Session::loadJournal(const Journal& journal, std::uint64_t fingerprint) {
  // A replay that closes the window would close this one.
  for (const platform::JournalEvent& e : journal.events)
    if (e.kind == platform::JournalEvent::Close) return "the saved game ends with the window closed";
  HostState before(host_);
  const std::int64_t realNow = host_.timers.now();
  std::unique_ptr<Game> next;
  std::unique_ptr<platform::Media> device = replayDevice(journal, kLoadMediaHistory);
  const auto* recording = dynamic_cast<const platform::RecordingMedia*>(device.get());
  JournalMedia replayMedia(std::move(device));
  std::string refused;
  std::int64_t reached = 0;
  try {
    ScratchFolder scratch(host_.folder.root());
    host_.folder = platform::GameFolder(scratch.path());
    restoreJournalFiles(journal, host_.folder);
    host_.timers = platform::Timers();
    host_.random.fixSeed(journal.seed);
    host_.language = journal.language;
    host_.window.clearOverlays();
    media().divert(&replayMedia);
    next = std::make_unique<Game>(host_);
    if (prepareGame) prepareGame(*next);
    platform::JournalPlayer player(*next, journal, host_, replayMedia);
    replayOnHost(host_, player, journal.lastTick());
    reached = player.tick();
    media().divert(nullptr);
    if (stateFingerprint(next->state, reached) != fingerprint) {
      refused = "this build replays the saved game to another state than the one it was saved in";
    } else {
      // The loaded game's setting files are its progress: they take the place of the old ones.
      for (const char* name : kJournalFiles)
        if (const auto bytes = host_.folder.readBytes(name, kSettingFileLimit))
          if (const std::string error = before.folder.writeBytesAtomically(name, *bytes); !error.empty())
            refused = std::string("the setting file ") + name + " cannot be written: " + error;
    }
    if (refused.empty()) {
      // The old game's piece goes; the loaded one's starts again from its beginning.
      platform::Media& device = media().device();
      device.sndPlaySound("");
      if (game_->state.musicPlaying) {
        device.mciSendString(std::string("stop ") + kMusicAlias, nullptr);
        device.mciSendString(std::string("close ") + kMusicAlias, nullptr);
      }
      host_.folder = before.folder;
      if (recording && next->state.musicPlaying && !recording->pieceFile().empty()) {
        const auto bytes = platform::GameFolder(scratch.path()).readBytes(kTemporaryMusic, kLargestMusic);
        if (bytes && host_.folder.writeBytesAtomically(kTemporaryMusic, *bytes).empty() &&
            device.mciSendString(std::string("open ") + kTemporaryMusic + " alias " + kMusicAlias, nullptr) == 0)
          device.mciSendString(std::string("play ") + kMusicAlias + " notify", nullptr);
      }
    }
  } catch (const std::exception& e) {
    refused = e.what();
  }
  media().divert(nullptr);
  if (!refused.empty()) {
    before.putBack();
    return refused;
  }
  host_.timers.rebase(realNow);
  game_ = std::move(next);
  Journal header = journal;
  header.events.clear();
  header.endTick.reset();
  for (const platform::JournalEvent& e : journal.events)
    if (e.tick <= reached && e.kind != platform::JournalEvent::Close) header.events.push_back(e);
  record(header, reached);
  return "";
}

}  // namespace player_menu
