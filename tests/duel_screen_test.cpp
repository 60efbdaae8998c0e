// The duel screen's pieces: boxes and their frames, the cursor, faces, judgement and result.
#include <gtest/gtest.h>

#include <algorithm>

#include "duel_view.h"

using duel_testing::DuelGame;

namespace {

// A board by the contents' numbers.
void setBoard(GameState& g, std::array<std::array<int, 3>, 2> board) {
  // Each number is cast straight to BoxContent, so a test can put -1, which the view shows as a
  // blank opened box, beside the named contents.
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column) g.duel.boxContent[row][column] = BoxContent{board[row][column]};
}

}  // namespace

// View codes are the content's number plus one, so the top row 2, 1, 0 reads 321; the box set to
// -1 reads blank once opened and 1 on the reveal.
TEST(DuelScreen, BoxesShowTheirContentWhenOpenedAndOnTheReveal) {
  DuelGame d;
  GameState& g = d.g;
  ゲーム画面出現(g);
  setBoard(g, {{{2, 1, 0}, {-1, 1, 1}}});
  for (int column = 0; column < 3; ++column) 宝箱開ける2(g, column, 0);
  宝箱開ける2(g, 0, 1);
  EXPECT_EQ(d.view().boxes, "321/_00") << "an emptied box is left blank";
  宝箱閉じる(g, kBoxesClosed);
  EXPECT_EQ(d.view().boxes, "000/000");
  宝箱閉じる(g, kBoxesRevealed);
  EXPECT_EQ(d.view().boxes, "321/122");
  宝箱閉じる(g, BoxesShown{1});  // a value without a name: anything but closed reveals
  EXPECT_EQ(d.view().boxes, "321/122");
}

// A lone toggle shows the box as a letter, or as '~' on a blank box. Toggling twice must leave
// every pixel of the capture as before, on closed, blank and opened boxes alike.
TEST(DuelScreen, TheCursorInvertsOneBoxAndTwiceRestoresIt) {
  DuelGame d;
  GameState& g = d.g;
  ゲーム画面出現(g);
  setBoard(g, {{{1, 1, 1}, {1, -1, 2}}});
  宝箱開ける2(g, 1, 1);
  宝箱開ける2(g, 2, 1);
  // Taken after both openings, so each comparison below sees only what the cursor changes.
  const Surface before = d.t.host.capture();
  struct Case {
    int x, y;
    const char* boxes;
  } cases[] = {{0, 0, "A00/0_3"}, {2, 0, "00A/0_3"}, {1, 1, "000/0~3"}, {2, 1, "000/0_D"}};
  for (const Case& c : cases) {
    g.duel.boxCursorX = c.x;
    g.duel.boxCursorY = c.y;
    宝箱カーソル(g);
    EXPECT_EQ(d.view().boxes, c.boxes);
    宝箱カーソル(g);
    const Surface after = d.t.host.capture();
    EXPECT_TRUE(std::equal(before.row(0), before.row(0) + before.width() * before.height(), after.row(0)));
  }
  // A redraw wipes the inversion.
  宝箱カーソル(g);
  宝箱閉じる(g, kBoxesClosed);
  EXPECT_EQ(d.view().boxes, "000/000");
}

// A face hides ('-') while the other side has the turn, and both show when no one has it; the
// expressions then pick each face's frame, shocked reading 2 and grin 1.
TEST(DuelScreen, FacesFollowTheTurnAndTheirCharacters) {
  struct Case {
    Player turnPlayer;
    const char* faces;
  } cases[] = {{kNoPlayer, "00"}, {kPlayer1, "0-"}, {kPlayer2, "-0"}, {kNoPlayer, "00"}};
  DuelGame d;
  GameState& g = d.g;
  g.menus.playerChar = {kCharSister, kCharBrother};
  ゲーム画面出現(g);
  for (const Case& c : cases) {
    g.duel.turnPlayer = c.turnPlayer;
    顔切り替え(g);
    EXPECT_EQ(d.view().faces, c.faces) << c.turnPlayer;
  }
  g.duel.faceExpression = {kFaceShocked, kFaceGrin};
  顔描く(g, kPlayer1);
  顔描く(g, kPlayer2);
  EXPECT_EQ(d.view().faces, "21");
}

// Against the computer, a win by player 2 becomes the computer's row; kNoPlayer changes nothing,
// so the last case's row stays.
TEST(DuelScreen, ResultRowDependsOnTheWinnerAndWhoPlaysTwo) {
  struct Case {
    bool vsComputer;
    Player winner;
    ResultRow row;
  } cases[] = {{false, kPlayer1, kResultPlayer1Won},
               {false, kPlayer2, kResultPlayer2Won},
               {true, kPlayer1, kResultPlayer1Won},
               {true, kPlayer2, kResultComputerWon}};
  DuelGame d;
  GameState& g = d.g;
  for (const Case& c : cases) {
    g.menus.vsComputer = c.vsComputer;
    勝敗画面出現(g, c.winner);
    EXPECT_EQ(g.duel.resultRow, c.row);
    EXPECT_EQ(d.view().result, char('0' + number(c.row)));
  }
  勝敗画面出現(g, kNoPlayer);
  EXPECT_EQ(g.duel.resultRow, kResultComputerWon) << "no winner leaves the row as it was";
  勝敗画面消去(g);
  EXPECT_EQ(d.view().result, '-');
}

// ゲーム画面消去 hides the boxes and faces only, and 宝箱消去 on boxes already hidden keeps them hidden.
TEST(DuelScreen, RemovingTheScreenLeavesTheJudgementAndResultAlone) {
  DuelGame d;
  GameState& g = d.g;
  ゲーム画面出現(g);
  判定画面出現(g, kJudgedOut);
  g.menus.vsComputer = false;
  勝敗画面出現(g, kPlayer2);
  ゲーム画面消去(g);
  EXPECT_EQ(d.view().boxes, "---/---");
  EXPECT_EQ(d.view().faces, "--");
  EXPECT_TRUE(g.s.JudgementScr.visible);
  EXPECT_EQ(d.view().result, '1');
  宝箱消去(g);
  EXPECT_EQ(d.view().boxes, "---/---");
}
