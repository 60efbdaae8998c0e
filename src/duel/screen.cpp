// The duel screen: boxes, cursor, faces, the judgement, game-start and result pictures.
#include "duel/duel.h"
#include "frame/frame.h"
#include "frame/ids.h"

using platform::Rop;

namespace {

constexpr int kBoxSize = 48;
constexpr int kFaceSize = 96;

Surface& boxAt(GameState& g, int column, int row) { return *g.boxSurfaces[row][column]; }

void drawBoxFrame(GameState& g, Surface& box, int frame) {
  bitBlt(box, 0, 0, kBoxSize, kBoxSize, g.s.Box_M, kBoxSize * frame, 0, Rop::SrcCopy);
}

// The frame of the box sheet that shows a box open with `content` (after the closed box).
int openFrame(BoxContent content) { return number(content) + 1; }

}  // namespace

void ゲーム画面出現(GameState& g) {
  宝箱シャッフル(g);
  for (auto& row : g.boxSurfaces)
    for (Surface* box : row) {
      clear(*box);
      box->show(true);
    }
  宝箱閉じる(g, kBoxesClosed);
  for (int i = 0; i < 2; ++i) {
    clear(*g.faceSurfaces[i]);
    g.duel.faceExpression[i] = kFaceNormal;
    顔描く(g, i);
  }
  顔切り替え(g);
}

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
        drawBoxFrame(g, box, content == kBoxOpened ? 1 : openFrame(content));
      }
    }
}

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
  invertBox(boxAt(g, g.duel.boxCursorX, g.duel.boxCursorY), 0, 0, kBoxSize - 1, kBoxSize - 1);
}

void 顔描く(GameState& g, int 顔ID) {
  Surface& face = *g.faceSurfaces[顔ID];
  face.show(true);
  clear(face);
  bitBlt(face, 0, 0, kFaceSize, kFaceSize, g.s.Face_M, kFaceSize * number(g.duel.faceExpression[顔ID]),
         kFaceSize * g.menus.playerChar[顔ID], Rop::SrcCopy);
}

// Before the first turn (turnPlayer -1) both duelists face the table.
void 顔切り替え(GameState& g) {
  g.s.FaceP1.show(g.duel.turnPlayer != 2);
  g.s.FaceP2.show(g.duel.turnPlayer != 1);
}

void 判定画面出現(GameState& g, Judgement 判定結果) {
  Surface& j = g.s.JudgementScr;
  j.show(true);
  clear(j);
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

void 勝敗画面出現(GameState& g, int 勝者) {
  Surface& w = g.s.Win_w;
  w.show(true);
  clear(w);
  if (勝者 == 1) g.duel.resultRow = 0;
  if (勝者 == 2) g.duel.resultRow = g.menus.vsComputer == 1 ? 2 : 1;
  bitBlt(w, 0, 0, 550, 64, g.s.Win_M, 0, 64 * g.duel.resultRow, Rop::SrcCopy);
}

void 勝敗画面消去(GameState& g) {
  g.s.Win_w.show(false);
  clear(g.s.Win_w);
}
