// The remembered window: its file format, read back and written.
#include "platform/host/window_memory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/test_game.h"

using platform::parseWindowMemory;
using platform::WindowMemory;

TEST(WindowMemory, ParsesWhatItWritesAndRefusesWhatItCannotUse) {
  struct Case {
    const char* text;
    std::optional<WindowMemory> m;
  } cases[] = {
      {"width=1462\nheight=1088\nfullscreen=0\n", WindowMemory{1462, 1088, false}},
      {"fullscreen=1\r\nheight=544\r\nwidth=731", WindowMemory{731, 544, true}},
      {"width=900\nheight=700\nbogus\ncolour=7\nfullscreen=x\n", WindowMemory{900, 700, false}},
      {"width=900\n", std::nullopt},
      {"width=0\nheight=700\n", std::nullopt},
      {"width=-5\nheight=700\n", std::nullopt},
      {"width=99999\nheight=700\n", std::nullopt},
      {"width=12abc\nheight=700\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseWindowMemory(c.text), c.m) << c.text;
  const WindowMemory m{2193, 1632, true};
  EXPECT_EQ(parseWindowMemory(platform::formatWindowMemory(m)), m);
}

// The file is read only when it is a plain file of a few lines: anything else gives the
// defaults at once, never a wait on a pipe or an endless read.
TEST(WindowMemory, AFileThatIsNotPlainOrTooLongGivesTheDefaults) {
  namespace fs = std::filesystem;
  testing_support::TempGameFolder dir;
  const fs::path conf = dir.path() / "window.conf";
  const std::string good = platform::formatWindowMemory({1462, 1088, false});
  struct Case {
    const char* what;
    std::function<void()> make;
    bool read;
  } cases[] = {
      {"as written", [&] { std::ofstream(conf, std::ios::binary) << good; }, true},
      {"padded past its bound", [&] { std::ofstream(conf, std::ios::binary) << good << std::string(8192, '\n'); },
       false},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", conf); }, false},
      {"a named pipe", [&] { ::mkfifo(conf.c_str(), 0600); }, false},
  };
  for (const Case& c : cases) {
    fs::remove(conf);
    c.make();
    EXPECT_EQ(platform::loadWindowMemory(dir.path()).has_value(), c.read) << c.what;
  }
}
