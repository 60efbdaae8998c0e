// The command line: play, record a journal, or replay one in the window or headless.
#include "app/launch.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "frame/translation.h"
#include "platform/audio/media_recording.h"
#include "platform/host/sdl_host.h"
#include "player_menu/menu.h"
#include "player_menu/preferences.h"
#include "session/replay.h"

namespace fs = std::filesystem;
using platform::Journal;
using platform::JournalError;
using platform::JournalMedia;

namespace {

constexpr const char* kUsage =
    "usage: dicepalace                      play\n"
    "       dicepalace --help               show this and end\n"
    "       dicepalace --version            show the version and end\n"
    "       dicepalace --lang ja|en         play in Japanese or English from now on (kept in\n"
    "                                       the settings; without it the desktop's language)\n"
    "       dicepalace --record FILE        play and write a journal of the game to FILE\n"
    "       dicepalace --replay FILE        play a journal back in the window\n"
    "       dicepalace --replay FILE --headless [--last-frame PICTURE.png] [--frames FOLDER]\n"
    "                                       play it back without a window as fast as it runs\n"
    "                                       and print the final state; --frames keeps a picture\n"
    "                                       of every row, choice, call-out and credit shown\n";

struct Options {
  std::string record, replay, lastFrame, language, frames;
  bool headless = false;
  bool help = false, version = false;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--record" && hasValue)
      o.record = argv[++i];
    else if (a == "--replay" && hasValue)
      o.replay = argv[++i];
    else if (a == "--lang" && hasValue && languageNumber(argv[i + 1]) >= 0)
      o.language = argv[++i];
    else if (a == "--last-frame" && hasValue)
      o.lastFrame = argv[++i];
    else if (a == "--frames" && hasValue)
      o.frames = argv[++i];
    else if (a == "--headless")
      o.headless = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else
      return false;
  }
  if (!o.record.empty() && !o.replay.empty()) return false;
  // A replay plays in the journal's own language.
  if (!o.language.empty() && !o.replay.empty()) return false;
  if ((o.headless || !o.lastFrame.empty()) && o.replay.empty()) return false;
  if ((!o.lastFrame.empty() || !o.frames.empty()) && !o.headless) return false;
  return true;
}

// The game's data: beside the executable, or where the install put it.
fs::path dataFolder() { return platform::gameDataFolder(platform::programFolder()); }

std::optional<Journal> readJournal(const std::string& file) {
  try {
    return readJournalFile(file);
  } catch (const JournalError& e) {
    std::fprintf(stderr, "dicepalace: %s: %s\n", file.c_str(), e.what());
    return std::nullopt;
  }
}

// The language to play in: the one asked for on the command line (kept in the player's
// preferences from now on), else the one kept there, else the desktop's.
std::string playerLanguage(const std::string& asked) {
  std::string chosen = chosenLanguage(platform::userConfigFolder(platform::processEnvironment()), asked);
  if (!chosen.empty()) return chosen;
  return platform::desktopLanguage(
      [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
      },
      kLanguages);
}

// Plays in the window with the player's menu around the game; with a file, also writes the
// game's journal there as it goes (rewritten from its start when a save is loaded).
int play(const std::string& language, const std::string& journalFile = {}) {
  std::ofstream out;
  if (!journalFile.empty()) {
    out.open(journalFile, std::ios::binary | std::ios::trunc);
    if (!out) {
      std::fprintf(stderr, "dicepalace: %s: cannot be written\n", journalFile.c_str());
      return 2;
    }
  }
  platform::SdlHost host;
  host.language = language;
  session::Session session(host, platform::Random::clockSeed());
  host.wrapMedia = [&session](std::unique_ptr<platform::Media> device) -> std::unique_ptr<platform::Media> {
    auto media = std::make_unique<session::SessionMedia>(std::move(device));
    session.attach(*media);
    return media;
  };
  if (!journalFile.empty())
    session.out = [&out, &journalFile](const std::string& text, bool restart) {
      if (restart) {
        out.close();
        out.open(journalFile, std::ios::binary | std::ios::trunc);
      }
      out << text << std::flush;
    };
  player_menu::PlayerMenu menu(host, session,
                               {platform::userConfigFolder(platform::processEnvironment()), savesFolder(host.folder),
                                [] { return platform::userPicturesFolder(platform::processEnvironment()); }});
  const int status = host.run(menu);
  session.finish();
  return status;
}

int replayInWindow(const Journal& journal) {
  platform::SdlHost host;
  ScratchFolder scratch(host.folder.root());
  host.folder = platform::GameFolder(scratch.path());
  restoreJournalFiles(journal, host.folder);
  host.random.fixSeed(journal.seed);
  host.language = journal.language;
  host.wrapMedia = [&journal](std::unique_ptr<platform::Media> device) -> std::unique_ptr<platform::Media> {
    // A game recorded without music replays without it; one with music needs answers even
    // where this machine has no sound.
    if (journal.silentMedia)
      device = std::make_unique<platform::SilentMedia>();
    else if (dynamic_cast<platform::SilentMedia*>(device.get()))
      device = std::make_unique<platform::RecordingMedia>();
    return std::make_unique<JournalMedia>(std::move(device));
  };
  auto& media = static_cast<JournalMedia&>(host.media());
  Game game(host);
  platform::JournalPlayer player(game, journal, host, media);
  return host.run(player);
}

int replayHeadless(const Journal& journal, const std::string& lastFrame, const std::string& frames) {
  stopReplaysOnSignals();
  try {
    ScratchFolder scratch(dataFolder());
    HeadlessReplay replay(journal, scratch.path());
    // Pictures for a reader of the texts: after every tick that drew text where the player
    // reads it (a row, a choice list, a bubble, a line of the roll), once the frame is whole.
    std::int64_t tick = 0;
    int kept = 0;
    std::uint64_t lastText = 0;
    GameState& g = replay.game.state;
    auto textShown = [&g] {
      std::uint64_t h = 1469598103934665603ull;
      for (const platform::Surface* s : {&g.s.msgbx, &g.s.ch_line1, &g.s.ch_line2, &g.s.ConfigrationS})
        if (s->visible) h = (h ^ frameFingerprint(*s)) * 1099511628211ull;
      return h;
    };
    std::function<void()> afterTick;
    if (!frames.empty()) {
      fs::create_directories(frames);
      afterTick = [&] {
        ++tick;
        const bool rolling = g.gameMode == kModeStaffRoll && tick % 96 == 0;
        const std::uint64_t now = textShown();
        if (now == lastText && !rolling) return;
        lastText = now;
        char name[64];
        std::snprintf(name, sizeof name, "%04d-tick%06lld.png", kept++, static_cast<long long>(tick));
        replay.host.savePng((fs::path(frames) / name).string());
      };
    }
    replay.run(afterTick);
    std::fputs(replay.finalState().c_str(), stdout);
    if (!lastFrame.empty() && !replay.host.savePng(lastFrame)) {
      std::fprintf(stderr, "dicepalace: %s: cannot be written\n", lastFrame.c_str());
      return 1;
    }
    return 0;
  } catch (const ReplayStopped& stopped) {
    // The scratch folder is gone with the replay; now end as the signal asked.
    std::signal(stopped.signal, SIG_DFL);
    std::raise(stopped.signal);
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dicepalace: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int launch(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // Asked for, they are the answer: standard output and success.
  if (o.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (o.version) {
    std::printf("dicepalace %s\n", DICEPALACE_VERSION);
    return 0;
  }
  // The scratch folders of replays and loads that a killed copy left behind go first.
  std::error_code noTemp;
  if (const fs::path temp = fs::temp_directory_path(noTemp); !noTemp) sweepStaleScratchFolders(temp);
  if (o.replay.empty()) return play(playerLanguage(o.language), o.record);
  const std::optional<Journal> journal = readJournal(o.replay);
  if (!journal) return 2;
  return o.headless ? replayHeadless(*journal, o.lastFrame, o.frames) : replayInWindow(*journal);
}
