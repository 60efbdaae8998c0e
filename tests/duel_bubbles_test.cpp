// The duelists' call-outs: who speaks before the duel, the lines after it, the bubbles' text.
#include <gtest/gtest.h>

#include <array>

#include "duel_view.h"
#include "support/pictures.h"

using duel_testing::DuelGame;

namespace {

// The line as the renderer draws it on a blank bubble of its own.
Surface rendered(GameState& g, const std::string& line) {
  Surface bubble("reference", 384, 32);
  constexpr SurfaceSlot kSpare = kSlotQuizQuestion;  // a spare slot nothing draws on
  Surface* spare = g.surfaces[kSpare];
  g.surfaces[kSpare] = &bubble;
  Fprces(g, 0, 0, line, kSpare);
  g.surfaces[kSpare] = spare;
  return bubble;
}

}  // namespace

TEST(DuelLines, BeforeTheDuelTheOpenerAloneSpeaksAndEitherSideOpensAlike) {
  DuelGame d(31);
  GameState& g = d.g;
  const char* kOpeningLines[3] = {"いくぜ！", "いくわよ！", "いくぞ！"};
  std::array<int, 2> openers{};
  for (int duel = 0; duel < 20000; ++duel) {
    g.menus.playerChar = {kEveryCharacter[duel % 3], kEveryCharacter[(duel + 1) % 3]};
    吹き出し消去(g);
    勝負前セリフ(g);
    ASSERT_TRUE(g.duel.firstPlayer == kPlayer1 || g.duel.firstPlayer == kPlayer2);
    const int opener = seat(g.duel.firstPlayer);
    ++openers[opener];
    if (duel < 6) {
      const Surface& spoke = opener == 0 ? g.s.ch_line1 : g.s.ch_line2;
      const Surface& silent = opener == 0 ? g.s.ch_line2 : g.s.ch_line1;
      EXPECT_EQ(d.view().bubbles, opener == 0 ? "10" : "01");
      EXPECT_FALSE(silent.visible);
      EXPECT_TRUE(testing_support::samePixels(spoke, rendered(g, kOpeningLines[number(g.menus.playerChar[opener])])));
    }
  }
  // Chi-square with one degree of freedom, upper 0.1 % point.
  const double e = 10000, x2 = ((openers[0] - e) * (openers[0] - e) + (openers[1] - e) * (openers[1] - e)) / e;
  EXPECT_LT(x2, 10.83) << openers[0] << " : " << openers[1];
}

TEST(DuelLines, AfterTheDuelTheWinnerBoastsAndTheLoserLaments) {
  struct Case {
    std::array<Character, 2> chars;
    Player winner;
    const char* above;  // player 1's bubble, over the left face
    const char* below;  // player 2's bubble, under the right face
    const char* faces;
  } cases[] = {
      {{kCharBrother, kCharMaster}, kPlayer1, "俺ってくじ運強い？", "負けたか・・・・・。", "12"},
      {{kCharBrother, kCharMaster}, kPlayer2, "ごめんなさい・・・・・。", "ボケナスめ！", "21"},
      {{kCharSister, kCharSister}, kPlayer1, "おバカさんねー！", "私って賭け事がヘタなの？", "12"},
  };
  DuelGame d;
  GameState& g = d.g;
  for (const Case& c : cases) {
    g.menus.playerChar = c.chars;
    g.duel.faceExpression = {kFaceNormal, kFaceNormal};
    勝利のセリフ(g, c.winner);
    const auto v = d.view();
    EXPECT_EQ(v.bubbles, "11");
    EXPECT_EQ(v.faces, c.faces);
    EXPECT_TRUE(testing_support::samePixels(g.s.ch_line1, rendered(g, c.above))) << c.above;
    EXPECT_TRUE(testing_support::samePixels(g.s.ch_line2, rendered(g, c.below))) << c.below;
  }
  吹き出し消去(g);
  EXPECT_EQ(d.view().bubbles, "00");
}

TEST(DuelLines, TwelveCharactersFillTheBubbleOnOneRow) {
  DuelGame d;
  GameState& g = d.g;
  g.menus.playerChar = {kCharBrother, kCharSister};
  勝利のセリフ(g, kPlayer2);
  // Player 1 laments in twelve characters, player 2 boasts in eight.
  auto inkInLastCell = [](const Surface& s) {
    for (int y = 0; y < 32; ++y)
      for (int x = 352; x < 384; ++x)
        if (s.at(x, y) != 0) return true;
    return false;
  };
  EXPECT_TRUE(inkInLastCell(g.s.ch_line1));
  EXPECT_FALSE(inkInLastCell(g.s.ch_line2));
  EXPECT_EQ(g.s.ch_line1.width(), 384);
  EXPECT_EQ(g.s.ch_line1.height(), 32);
}
