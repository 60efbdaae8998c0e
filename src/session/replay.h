// Recording a game to a journal and playing one back, on the headless host or in the window.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frame/game.h"
#include "platform/host/headless_host.h"
#include "platform/journal/journal.h"
#include "session/game_journal.h"

// From the call on, SIGINT, SIGTERM and SIGHUP stop a headless replay at its next tick
// instead of ending the program where it stands: HeadlessReplay::run throws ReplayStopped,
// and the scratch folder goes with the stack. The caller then ends as the signal would have.
void stopReplaysOnSignals();
struct ReplayStopped : std::runtime_error {
  explicit ReplayStopped(int signal);
  int signal;
};

// A game folder of its own for a replay: links to the data of `dataFolder` (the game only
// reads there: a journal may put nothing but its setting files in place, at the top of the
// folder), no setting files; removed with everything in it. It is made in the temporary
// folder as "dicepalace-replay-<pid>-XXXXXX", named for the process that uses it.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::filesystem::path& dataFolder);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Removes the scratch folders in `tempFolder` that a killed process left behind: named as a
// ScratchFolder is, a folder (not a link) of this user's with mkdtemp's mode, whose process
// is gone. Another user's folders, a live process's and any other name are left alone, and
// nothing is followed out of a folder removed. Failures are passed over in silence.
void sweepStaleScratchFolders(const std::filesystem::path& tempFolder);

// Puts the journal's setting files into `folder` as they were at start-up.
void restoreJournalFiles(const platform::Journal& journal, const platform::GameFolder& folder);
// The journal's header for a game about to start in `folder` with `seed`.
platform::Journal journalHeaderFor(const platform::GameFolder& folder, std::uint64_t seed, bool silentMedia);

// The device a replay's music answers from: silent for a journal recorded without music, else
// a recording that keeps the latest `keep` commands.
std::unique_ptr<platform::Media> replayDevice(const platform::Journal& journal, std::size_t keep);

// A journal played on the headless host as fast as it runs, in `folder` (a game folder with
// the game's data; the journal's setting files are put in first).
class HeadlessReplay {
 public:
  HeadlessReplay(const platform::Journal& journal, const std::filesystem::path& folder);

  // Plays the whole journal; `afterTick` runs after every game tick, before the inputs that
  // arrived after it. Throws platform::JournalError when the game stops listening before the
  // journal ends, and ReplayStopped when a signal asks it to stop (see stopReplaysOnSignals).
  void run(const std::function<void()>& afterTick = {});
  // The final state as printed by --replay --headless: ticks, mode and screen, the setting
  // files and a fingerprint of the window.
  std::string finalState() const;

  platform::HeadlessHost host;
  Game game;

 private:
  const platform::Journal& journal_;
  platform::JournalMedia* media_;
  platform::JournalPlayer player_;
};

// A fingerprint of what the window shows (64-bit FNV-1a over its pixels).
std::uint64_t frameFingerprint(const platform::Surface& shot);
