// Checks of the story's dialogue table: shape, markup and code page (the rendered rows are
// checked with the other text tables).
#include "text/dialogue.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/text_codec.h"

namespace {

using namespace std::string_view_literals;

using platform::decodeUtf8;

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// A scene's rows by its number, as the tables below and the translations' keys count scenes.
std::span<const std::string_view> sceneRows(int scene) { return dialogue::scene(numbered<Scene>(scene)); }

const std::map<int, size_t> kRowCounts = {{0, 33}, {1, 74}, {2, 47}, {3, 50}, {4, 4}};

TEST(Dialogue, EachSceneHasItsRowsAndNoOtherSceneExists) {
  for (const auto& [scene, count] : kRowCounts) {
    EXPECT_EQ(sceneRows(scene).size(), count) << "scene " << scene;
  }
  for (int scene : {-1, 5, 14, 15}) EXPECT_TRUE(sceneRows(scene).empty()) << scene;
}

// Sound codes by scene and row; a sound plays when its row is shown, so the code must
// open the row, and no other row may carry one.
const std::map<std::pair<int, int>, std::string_view> kSoundRows = {
    {{0, 15}, "Ｓ0011"sv}, {{0, 25}, "Ｓ0016"sv}, {{1, 0}, "Ｓ0003"sv},  {{1, 1}, "Ｓ0006"sv},  {{1, 2}, "Ｓ0004"sv},
    {{1, 3}, "Ｓ0007"sv},  {{1, 4}, "Ｓ0007"sv},  {{1, 7}, "Ｓ0008"sv},  {{1, 15}, "Ｓ0020"sv}, {{1, 20}, "Ｓ0017"sv},
    {{1, 21}, "Ｓ0017"sv}, {{2, 8}, "Ｓ0020"sv},  {{2, 15}, "Ｓ0010"sv}, {{2, 18}, "Ｓ0027"sv}, {{2, 21}, "Ｓ0021"sv},
    {{2, 33}, "Ｓ0020"sv}, {{2, 45}, "Ｓ0029"sv}, {{3, 4}, "Ｓ0030"sv},  {{3, 11}, "Ｓ0028"sv}, {{3, 19}, "Ｓ0010"sv},
    {{3, 28}, "Ｓ0010"sv}, {{3, 42}, "Ｓ0010"sv},
};

size_t countOf(std::u32string_view t, std::u32string_view chars) {
  size_t n = 0;
  for (char32_t c : t) n += chars.find(c) != std::u32string_view::npos;
  return n;
}

TEST(Dialogue, SoundCodesOpenExactlyTheirRows) {
  for (const auto& [scene, count] : kRowCounts) {
    const auto rows = sceneRows(scene);
    for (size_t r = 0; r < rows.size(); ++r) {
      const auto it = kSoundRows.find({scene, static_cast<int>(r)});
      const size_t codes = countOf(decodeUtf8(rows[r]), U"Ｓｓ");
      if (it == kSoundRows.end()) {
        EXPECT_EQ(codes, 0u) << "scene " << scene << " row " << r << ": " << rows[r];
      } else {
        EXPECT_TRUE(rows[r].starts_with(it->second)) << "scene " << scene << " row " << r << ": " << rows[r];
        EXPECT_EQ(codes, 1u) << "scene " << scene << " row " << r;
      }
    }
  }
}

TEST(Dialogue, MarkupCodesAreWellFormed) {
  for (const auto& [scene, count] : kRowCounts) {
    const auto rows = sceneRows(scene);
    for (size_t r = 0; r < rows.size(); ++r) {
      const std::u32string t = decodeUtf8(rows[r]);
      const std::string where = "scene " + std::to_string(scene) + " row " + std::to_string(r);
      for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == U'Ｃ' || t[i] == U'ｃ') {
          ASSERT_LT(i + 1, t.size()) << where;
          EXPECT_TRUE(t[i + 1] >= U'0' && t[i + 1] <= U'7') << where << ": colour digit";
        }
        if (t[i] == U'Ｓ' || t[i] == U'ｓ') {
          ASSERT_LE(i + 5, t.size()) << where;
          for (size_t k = 1; k <= 4; ++k) EXPECT_TRUE(isDigit(t[i + k])) << where;
        }
      }
      // "＠" turns into a closing quote under the system fonts; nothing stops sounds.
      EXPECT_EQ(countOf(t, U"Ｑｑ＠"), 0u) << where;
      // A break stands between words: never first, last or doubled (rows are broken by
      // hand where the window's wrap would put closing marks at a row's start).
      for (size_t i = 0; i < t.size(); ++i)
        if (t[i] == U'#') {
          EXPECT_TRUE(i > 0 && i + 1 < t.size() && t[i + 1] != U'#') << where;
        }
    }
  }
}

TEST(Dialogue, ClosingRowsAreTheProgramTexts) {
  EXPECT_EQ(sceneRows(2)[46], "Ｃ2Game over");
  EXPECT_EQ(sceneRows(3)[49], "Ｃ5Game Clear");
}

// The row without its opening sound code.
std::u32string afterSound(std::string_view row) {
  std::u32string t = decodeUtf8(row);
  if (!t.empty() && (t[0] == U'Ｓ' || t[0] == U'ｓ')) t.erase(0, 5);
  return t;
}

TEST(Dialogue, EndingsCarryColourCodesOnlyWhereTheyBelong) {
  struct Range {
    int scene, first, last;
    std::set<int> opening;  // rows that open with a colour code
    std::set<int> inside;   // rows that change colour further in
  };
  const std::vector<Range> ranges = {
      {2, 32, 46, {43, 46}, {}},
      {3, 0, 49, {44, 45, 49}, {7}},
  };
  for (const auto& range : ranges) {
    const auto rows = sceneRows(range.scene);
    for (int r = range.first; r <= range.last; ++r) {
      const std::u32string t = afterSound(rows[r]);
      const bool opens = !t.empty() && (t[0] == U'Ｃ' || t[0] == U'ｃ');
      const size_t codes = countOf(t, U"Ｃｃ");
      const size_t further = codes - (opens ? 1 : 0);
      EXPECT_EQ(opens, range.opening.count(r) == 1) << "scene " << range.scene << " row " << r;
      EXPECT_EQ(further > 0, range.inside.count(r) == 1) << "scene " << range.scene << " row " << r;
    }
  }
  EXPECT_TRUE(afterSound(sceneRows(2)[43]).starts_with(U"Ｃ4"));
  EXPECT_TRUE(afterSound(sceneRows(3)[44]).starts_with(U"Ｃ4"));
  EXPECT_TRUE(afterSound(sceneRows(3)[45]).starts_with(U"Ｃ7"));
}

// A row is narration (colour 4 first) or a speaker, "：" and the speech in 「」.
TEST(Dialogue, RowsAreNarrationOrSpeech) {
  for (const auto& [scene, count] : kRowCounts) {
    const auto rows = sceneRows(scene);
    for (size_t r = 0; r < rows.size(); ++r) {
      if ((scene == 2 && r == 46) || (scene == 3 && r == 49)) continue;
      std::u32string t = afterSound(rows[r]);
      const std::string where = "scene " + std::to_string(scene) + " row " + std::to_string(r);
      if (t.starts_with(U"Ｃ4")) continue;
      if (t.starts_with(U"Ｃ")) t.erase(0, 2);
      const size_t colon = t.find(U'：');
      ASSERT_NE(colon, std::u32string::npos) << where << ": " << rows[r];
      EXPECT_GT(colon, 0u) << where << ": no speaker";
      EXPECT_EQ(t.substr(colon + 1, 1), U"「") << where;
      EXPECT_TRUE(t.ends_with(U"」")) << where;
      EXPECT_EQ(countOf(t, U"「"), countOf(t, U"」")) << where;
    }
  }
  EXPECT_TRUE(sceneRows(0)[0].starts_with("Ｃ4"));
}

// The glyph table is a code-page-932 file and the bitmap font covers JIS X 0208 level 1
// first: every character must exist there as a double-byte JIS character (no half-width
// katakana, no vendor extensions), and kanji should stay in level 1.
TEST(Dialogue, EveryCharacterIsACommonJisCharacter) {
  for (const auto& [scene, count] : kRowCounts) {
    const auto rows = sceneRows(scene);
    for (size_t r = 0; r < rows.size(); ++r) {
      const bool programText = (scene == 2 && r == 46) || (scene == 3 && r == 49);
      const std::u32string t = decodeUtf8(rows[r]);
      for (size_t i = 0; i < t.size(); ++i) {
        const char32_t c = t[i];
        const std::string where =
            "scene " + std::to_string(scene) + " row " + std::to_string(r) + " char " + std::to_string(i);
        if (c < 0x80) {
          const bool code = isDigit(c) || c == U'#';
          EXPECT_TRUE(code || programText) << where << ": half-width text";
          continue;
        }
        const std::optional<std::string> out = platform::utf8ToCp932Exact(platform::encodeUtf8(c));
        ASSERT_TRUE(out) << where << ": not in code page 932";
        ASSERT_EQ(out->size(), 2u) << where << ": not a double-byte character";
        const unsigned code = static_cast<unsigned char>((*out)[0]) << 8 | static_cast<unsigned char>((*out)[1]);
        const bool jis = (code >= 0x8140 && code <= 0x84BE) || (code >= 0x889F && code <= 0xEAA4);
        EXPECT_TRUE(jis) << where << ": vendor extension " << std::hex << code;
        EXPECT_FALSE(code >= 0x989F && code <= 0xEAA4) << where << ": level-2 kanji";
      }
    }
  }
}

}  // namespace
