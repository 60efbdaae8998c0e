// A fresh game on a fresh headless host in a temporary game folder, for one test.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "frame/game.h"
#include "platform/host/headless_host.h"
#include "support/named_numbers.h"

namespace testing_support {

// A temporary game folder holding links to the baked data of the build's game folder
// (font, charact, graphic, se) and a real midi folder whose files are links, so that the
// temporary music file lands in this folder only. Removed with everything in it.
class TempGameFolder {
 public:
  TempGameFolder();
  ~TempGameFolder();
  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// A file's bytes, or "" when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// "Speed." and "fontcfg.txt" as the setup screen writes them.
std::string speedFile(int speedClass, int challengeSeen, int gameCleared);
std::string fontFile(int fontChoice, int offsetX = 0, int offsetY = 0);

struct TestGameOptions {
  bool withSettings = true;  // write both setting files before start-up
  int speedClass = 2;
  int challengeSeen = 0;
  int gameCleared = 0;
  int fontChoice = 0;
  bool start = true;                       // run start-up in the constructor
  std::string language = "ja";             // the player's language
  std::unique_ptr<platform::Media> media;  // silent when empty
  // Plays from this game folder instead of the temporary one (an installed game, say).
  std::filesystem::path gameFolder;
  // When set, the game folder counts as read-only and this per-user folder takes what the
  // game writes, as the SDL host arranges for a folder it cannot write to.
  std::filesystem::path userData;
};

class TestGame {
 public:
  explicit TestGame(TestGameOptions options = {});
  TempGameFolder folder;
  platform::HeadlessHost host;
  Game game;
  GameState& g() { return game.state; }

  // Presses and releases a key around nothing: the release comes after `holdTicks` game
  // ticks (1 by default, so the next tick sees the key).
  void key(int keyCode, int holdTicks = 1);
  // Runs game ticks until `done` holds or `limit` ticks have passed; returns whether it held.
  template <typename F>
  bool tickUntil(F done, int limit = 5000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      host.ticks(1);
    }
    return done();
  }
};

}  // namespace testing_support
