// The duel screen: boxes, cursor, faces, the judgement, game-start and result pictures.
#include "duel/duel.h"
#include "frame/frame.h"
#include "frame/ids.h"

using platform::Rop;

namespace {

constexpr int kBoxSize = 48;
constexpr int kFaceSize = 96;

Surface& boxAt(GameState& g, int column, int row) { return *g.boxSurfaces[row][column]; }

// Frame n is the n-th 48-pixel cell along the top row of the box sheet: frame 2 is copied from
// source x 96.
void drawBoxFrame(GameState& g, Surface& box, int frame) {
  bitBlt(box, 0, 0, kBoxSize, kBoxSize, g.s.Box_M, kBoxSize * frame, 0, Rop::SrcCopy);
}

// The frame of the box sheet that shows a box open with `content` (after the closed box).
int openFrame(BoxContent content) { return number(content) + 1; }

}  // namespace

void ゲーム画面出現(GameState& g) {
  // The boxes are dealt again on every call, so each showing of the duel screen starts a new deal.
  宝箱シャッフル(g);
  for (auto& row : g.boxSurfaces)
    for (Surface* box : row) {
      clear(*box);
      box->show(true);
    }
  宝箱閉じる(g, kBoxesClosed);
  for (const Player p : kBothPlayers) {
    clear(*g.faceSurfaces[seat(p)]);
    g.duel.faceExpression[seat(p)] = kFaceNormal;
    顔描く(g, p);
  }
  // Every face is drawn before this call hides whichever one is not on turn.
  顔切り替え(g);
}

// The same as clearing the boxes, and both faces are also cleared and hidden.
void ゲーム画面消去(GameState& g) {
  for (auto& row : g.boxSurfaces)
    for (Surface* box : row) {
      clear(*box);
      box->show(false);
    }
  for (Surface* face : g.faceSurfaces) {
    clear(*face);
    face->show(false);
  }
}

void 宝箱閉じる(GameState& g, BoxesShown 全出現) {
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 2; ++row) {
      Surface& box = boxAt(g, column, row);
      clear(box);
      if (全出現 == kBoxesClosed) {
        drawBoxFrame(g, box, 0);
      } else {
        const BoxContent content = g.duel.boxContent[row][column];
        // When revealed, a box emptied earlier shows frame 1; any other box shows its content's
        // open frame, so a content numbered 2 draws frame 3 from source x 144.
        drawBoxFrame(g, box, content == kBoxOpened ? 1 : openFrame(content));
      }
    }
}

// The arguments are column then row, while boxContent is indexed by row then column.
void 宝箱開ける2(GameState& g, int 宝箱カーソルPX, int 宝箱カーソルPY) {
  Surface& box = boxAt(g, 宝箱カーソルPX, 宝箱カーソルPY);
  clear(box);
  const BoxContent content = g.duel.boxContent[宝箱カーソルPY][宝箱カーソルPX];
  if (content == kBoxOpened) return;  // an emptied box is only its background
  drawBoxFrame(g, box, openFrame(content));
}

void 宝箱消去(GameState& g) {
  for (auto& row : g.boxSurfaces)
    for (Surface* box : row) {
      clear(*box);
      box->show(false);
    }
}

// An inversion: callers keep it balanced, and any redraw of the box wipes it.
void 宝箱カーソル(GameState& g) {
  // The corners are inclusive, as fillBox takes them, so 0..47 covers the whole 48-pixel box.
  invertBox(boxAt(g, g.duel.boxCursorX, g.duel.boxCursorY), 0, 0, kBoxSize - 1, kBoxSize - 1);
}

void 顔描く(GameState& g, Player 顔ID) {
  const int at = seat(顔ID);
  Surface& face = *g.faceSurfaces[at];
  face.show(true);
  clear(face);
  // The source cell is expression × 96 across and character × 96 down: character 1 with expression
  // 2 is copied from (192, 96).
  bitBlt(face, 0, 0, kFaceSize, kFaceSize, g.s.Face_M, kFaceSize * number(g.duel.faceExpression[at]),
         kFaceSize * number(g.menus.playerChar[at]), Rop::SrcCopy);
}

// Before the first turn (no one's) both duelists face the table.
void 顔切り替え(GameState& g) {
  // Both faces show when the turn belongs to neither player.
  g.s.FaceP1.show(g.duel.turnPlayer != kPlayer2);
  g.s.FaceP2.show(g.duel.turnPlayer != kPlayer1);
}

void 判定画面出現(GameState& g, Judgement 判定結果) {
  Surface& j = g.s.JudgementScr;
  j.show(true);
  clear(j);
  // Each judgement is a 64-pixel row of the sheet: safe at y 0, the skeleton at y 64.
  bitBlt(j, 0, 0, 192, 64, g.s.Judgement_M, 0, 64 * number(判定結果), Rop::SrcCopy);
}

void 判定画面消去(GameState& g) {
  clear(g.s.JudgementScr);
  g.s.JudgementScr.show(false);
}

void ゲームスタート画面出現(GameState& g) {
  Surface& j = g.s.JudgementScr;
  j.show(true);
  clear(j);
  bitBlt(j, 0, 0, 192, 64, g.s.G_Start_M, 0, 0, Rop::SrcCopy);
}

void ゲームスタート画面消去(GameState& g) {
  clear(g.s.JudgementScr);
  g.s.JudgementScr.show(false);
}

void 勝敗画面出現(GameState& g, Player 勝者) {
  Surface& w = g.s.Win_w;
  w.show(true);
  clear(w);
  // Only player 1 or player 2 sets the row; any other value leaves the row from the previous
  // result. A computer win has its own row.
  if (勝者 == kPlayer1) g.duel.resultRow = kResultPlayer1Won;
  if (勝者 == kPlayer2) g.duel.resultRow = g.menus.vsComputer ? kResultComputerWon : kResultPlayer2Won;
  bitBlt(w, 0, 0, 550, 64, g.s.Win_M, 0, 64 * number(g.duel.resultRow), Rop::SrcCopy);
}

void 勝敗画面消去(GameState& g) {
  g.s.Win_w.show(false);
  clear(g.s.Win_w);
}
