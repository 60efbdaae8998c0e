// The glyph table reader on literal CP932 bytes, good and bad.
#include "frame/glyph_table.h"

#include <gtest/gtest.h>

#include "support/damaged_files.h"

TEST(GlyphTable, ReadsBothHeaderFormsAndShortLines) {
  // "あ" 82 A0, "い" 82 A2, "～" 81 60, "Ａ" 82 60.
  GlyphTable a = parseGlyphTable("2,3\r\n\x82\xa0\x82\xa2x\r\n\x81\x60\r\n");
  ASSERT_EQ(a.error, "");
  EXPECT_EQ(a.rows, 2);
  EXPECT_EQ(a.columns, 3);
  EXPECT_EQ(a.chars[0], "あ");
  EXPECT_EQ(a.chars[1], "い");
  EXPECT_EQ(a.chars[2], "x");
  EXPECT_EQ(a.chars[3], "～");
  EXPECT_EQ(a.chars[3], "\xEF\xBD\x9E") << "CP932, not strict Shift-JIS: U+FF5E";
  EXPECT_EQ(a.chars[4], "") << "a short line leaves empty entries";
  // The table is sized to 5001 entries, however few the header announces.
  EXPECT_EQ(a.chars.size(), 5001u);

  // Here rows and columns stand on separate lines: one row of two columns, whose line carries
  // three glyphs.
  GlyphTable b = parseGlyphTable("1\r\n2\r\n\x82\x60\x82\xa0\x82\xa2\r\n");
  ASSERT_EQ(b.error, "");
  EXPECT_EQ(b.columns, 2);
  EXPECT_EQ(b.chars[0], "Ａ");
  EXPECT_EQ(b.chars[1], "あ");
  EXPECT_EQ(b.chars[2], "") << "characters beyond the columns are not taken";
}

TEST(GlyphTable, RefusesWhatCannotBeRight) {
  struct Case {
    std::string bytes;
    std::string why;
  } cases[] = {
      {"", "empty"},
      {"3,2\r\nab\r\ncd\r\n", "fewer lines than announced"},
      {"100,51\r\n", "more than 5001 glyphs"},
      {"-1,5\r\n", "negative rows"},
      {"5\r\n", "no column count"},
      {"70000,70000\r\n", "overflowing product"},
      {"0,5\r\n", "no rows"},
      {"5,0\r\nab\r\ncd\r\nef\r\ngh\r\nij\r\n", "no columns"},
      {"rows,columns\r\nab\r\n", "no numbers"},
      {"\r\n\r\nab\r\n", "an empty first line"},
      {"2,x\r\nab\r\ncd\r\n", "no column number"},
      {testing_support::randomBytes(5000), "random bytes, once taken for a table of nothing"},
  };
  // Each refusal must fill both the English and the Japanese message.
  for (const Case& c : cases) {
    const GlyphTable t = parseGlyphTable(c.bytes);
    EXPECT_NE(t.error, "") << c.why;
    EXPECT_NE(t.errorJapanese, "") << c.why;
  }
  // 1 x 5001 sits right at the bound, while 100 x 51 = 5100 in the cases above passes it.
  EXPECT_EQ(parseGlyphTable("1,5001\r\nabc\r\n").error, "") << "exactly 5001 is allowed";
}

TEST(GlyphTable, SurvivesAnyBytes) {
  std::string noise;
  unsigned x = 12345;
  // A linear congruential generator with a fixed seed makes the same noise on every run; each byte
  // comes from bits 16 to 23 of the state.
  for (int i = 0; i < 20000; ++i) {
    x = x * 1103515245 + 12345;
    noise.push_back(char(x >> 16));
  }
  // Prefixes of growing length follow a 40 x 40 header; whether the table is accepted or refused,
  // it never claims more than 5001 glyphs.
  for (std::size_t n : {1u, 7u, 100u, 5000u, 20000u}) {
    GlyphTable t = parseGlyphTable(std::string("40,40\n") + noise.substr(0, n));
    EXPECT_LE(t.rows * t.columns, 5001);
  }
}
