// Fuzz target: short journals played back on the headless host, in a game folder of their own.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "platform/journal/journal.h"
#include "session/replay.h"
#include "support/test_game.h"

namespace fs = std::filesystem;

namespace {

// Longer journals are left out so that every input plays in a blink; one that starts with
// the comment "# long" may run on for longer, within the fuzzer's time limit, to reach the
// bounds of time and of events a tick that only a long journal meets.
constexpr std::int64_t kMostTicks = 400;
constexpr std::int64_t kMostTicksLong = 100000;

// The folder is made once: a replay puts its setting files in place itself and writes
// nothing else but the temporary music, which each input starts without.
struct Folder {
  testing_support::TempGameFolder game;
  std::set<std::string> music;  // what the folder's midi/ held when it was made

  Folder() {
    for (const auto& entry : fs::directory_iterator(game.path() / "midi")) music.insert(entry.path().filename());
  }
};

// The folder holds only what it was made with, the setting files and the temporary music:
// a replay that wrote anything else has let a journal reach past its setting files.
bool folderAsMade(const Folder& folder) {
  for (const auto& entry : fs::directory_iterator(folder.game.path())) {
    const std::string name = entry.path().filename();
    if (name == "Speed" || name == "fontcfg.txt") {
      if (!entry.is_regular_file() || entry.is_symlink()) return false;
    } else if (name == "font" || name == "charact" || name == "graphic" || name == "se" || name == "locale" ||
               name == "lang") {
      if (!entry.is_symlink()) return false;  // still the link to the build's data
    } else if (name != "midi" || !entry.is_directory() || entry.is_symlink()) {
      return false;
    }
  }
  for (const auto& entry : fs::directory_iterator(folder.game.path() / "midi")) {
    const std::string name = entry.path().filename();
    if (name != "temporal.mid" && !folder.music.contains(name)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Folder folder;
  platform::Journal journal;
  try {
    journal = parseGameJournal(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const platform::JournalError&) {
    return 0;
  }
  const bool longRun = std::string_view(reinterpret_cast<const char*>(data), size).starts_with("# long\n");
  if (journal.lastTick() > (longRun ? kMostTicksLong : kMostTicks)) return 0;

  fs::remove(folder.game.path() / "midi" / "temporal.mid");
  try {
    HeadlessReplay replay(journal, folder.game.path());
    replay.run();
  } catch (const platform::JournalError&) {
    // The game stopped listening before the journal's end: said, not a fault.
  }
  if (!folderAsMade(folder)) __builtin_trap();
  return 0;
}
