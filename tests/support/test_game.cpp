// A fresh game on a fresh headless host in a temporary game folder, for one test.
#include "support/test_game.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "frame/frame.h"
#include "platform/files/user_folders.h"

namespace fs = std::filesystem;

namespace testing_support {

TempGameFolder::TempGameFolder() {
  // mkdtemp replaces the trailing XXXXXX of the pattern in place with a unique name and creates
  // that folder, so the string must stay writable and end in exactly that suffix.
  std::string pattern = (fs::temp_directory_path() / "dicepalace-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary game folder");
  path_ = pattern;
  const fs::path data = GAME_DIR;
  // A build folder the test cannot enter (run as another user) gives an empty game folder.
  std::error_code ec;
  // The error_code overload of exists reports false instead of throwing when the build folder
  // cannot be read, so each missing entry is simply not linked.
  for (const char* linked : {"font", "charact", "graphic", "se", "locale", "lang"})
    if (fs::exists(data / linked, ec)) fs::create_directory_symlink(data / linked, path_ / linked);
  fs::create_directory(path_ / "midi");
  // Every midi file except temporal.mid is linked, so a temporal.mid the game writes lands in this
  // real folder and not through a link into the build's data.
  if (fs::exists(data / "midi", ec))
    for (const auto& entry : fs::directory_iterator(data / "midi"))
      if (entry.path().filename() != "temporal.mid")
        fs::create_symlink(entry.path(), path_ / "midi" / entry.path().filename());
}

TempGameFolder::~TempGameFolder() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ec);
}

void TempGameFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ / name, std::ios::binary) << bytes;
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string TempGameFolder::read(const std::string& name) const { return readFile(path_ / name); }

bool TempGameFolder::exists(const std::string& name) const { return fs::exists(path_ / name); }

// Writes the three values in this order, each on its own CRLF-ended line.
std::string speedFile(int speedClass, int challengeSeen, int gameCleared) {
  return 数値TOデータ(speedClass) + "\r\n" + 数値TOデータ(challengeSeen) + "\r\n" + 数値TOデータ(gameCleared) + "\r\n";
}

std::string fontFile(int fontChoice, int offsetX, int offsetY) {
  // Only lines 3, 5 and 7 are read; the others are plain ASCII here.
  std::ostringstream s;
  s << "title\r\nkinds\r\n" << fontChoice << "\r\nx\r\n" << offsetX << "\r\ny\r\n" << offsetY << "\r\n\r\n\r\nend\r\n";
  return s.str();
}

TestGame::TestGame(TestGameOptions options)
    : host(options.gameFolder.empty() ? folder.path() : options.gameFolder, std::move(options.media)), game(host) {
  if (!options.userData.empty()) host.folder = platform::gameFolderFor(host.folder.root(), false, options.userData);
  host.language = options.language;
  if (options.withSettings) {
    // The files are written before start-up runs below, so start-up reads them.
    folder.write("Speed", speedFile(options.speedClass, options.challengeSeen, options.gameCleared));
    folder.write("fontcfg.txt", fontFile(options.fontChoice));
  }
  if (options.start) {
    host.start(game);
    // Seeding after start-up makes later random draws repeat from run to run.
    host.random.seed(12345);
  }
}

void TestGame::key(int keyCode, int holdTicks) {
  // The key is released only after the ticks, so each tick in `holdTicks` sees it down.
  host.press(keyCode);
  host.ticks(holdTicks);
  host.release(keyCode);
}

}  // namespace testing_support
