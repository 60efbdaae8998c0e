// The remembered window: its file format, read back and written.
#include <gtest/gtest.h>

#include "platform/window_memory.h"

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
