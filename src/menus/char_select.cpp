// Character selection: player 1, then player 2 (or the computer's seat), pick a face.
#include "frame/frame.h"
#include "frame/ids.h"
#include "frame/selection.h"
#include "menus/menus.h"

using platform::Rop;

namespace {
constexpr int kLastFace = number(kCharMaster);
}  // namespace

void キャラクター選択画面出現(GameState& g) {
  Surface& title = g.s.C_selectT;
  title.show(true);
  clear(title);
  g.s.C_SelectW.show(true);
  bitBlt(title, 0, 0, 690, 70, g.s.C_SelectTM, 0, 0, Rop::SrcCopy);
  for (const Character c : kEveryCharacter) {
    Surface& face = *g.charFaceSurfaces[0][std::size_t(number(c))];
    face.show(true);
    clear(face);
    bitBlt(face, 0, 0, 96, 96, g.s.Face_M, 0, 96 * number(c), Rop::SrcCopy);
  }
}

void キャラクター選択画面消去(GameState& g) {
  g.s.C_selectT.show(false);
  g.s.C_SelectW.show(false);
  for (Surface* face : g.charFaceSurfaces[0]) face->show(false);
}

// The prompt strip, by its row of the prompts sheet: player 1, player 2, or the computer's
// character. Once both have chosen, the computer's row is drawn as the strip goes.
void 選択中のプレイヤー切り替え(GameState& g) {
  int promptRow = 2;
  if (g.menus.chooser == kPlayer1) promptRow = 0;
  if (g.menus.chooser == kPlayer2 && !g.menus.vsComputer) promptRow = 1;
  Surface& prompt = g.s.C_SelectW;
  clear(prompt);
  bitBlt(prompt, 0, 0, 256, 48, g.s.C_SelectWM, 0, 48 * promptRow, Rop::SrcCopy);
}

void キャラクター選択カーソル(GameState& g) { invertBox(*g.charFaceSurfaces[0][g.menus.charCursorX], 0, 0, 95, 95); }

void キャラクター選択左(GameState& g) {
  moveCursor(g, g.menus.charCursorX, g.menus.charCursorX - 1, kLastFace, キャラクター選択カーソル);
}

void キャラクター選択右(GameState& g) {
  moveCursor(g, g.menus.charCursorX, g.menus.charCursorX + 1, kLastFace, キャラクター選択カーソル);
}

void キャラクター選択決定(GameState& g) {
  Soundpl(g, kSoundDecision);
  g.menus.playerChar[seat(g.menus.chooser)] = kEveryCharacter[g.menus.charCursorX];
  g.menus.chooser = g.menus.chooser == kPlayer1 ? kPlayer2 : kNoPlayer;
  キャラクター選択カーソル(g);
  選択中のプレイヤー切り替え(g);
  // The second chooser starts on the master's face, whatever the first one took.
  g.menus.charCursorX = kLastFace;
  キャラクター選択カーソル(g);
  if (g.menus.chooser == kNoPlayer) {
    キャラクター選択画面消去(g);
    総合(g, kModeIdle);
    キャラクター選択後(g);
  }
}

namespace {
void prepareCharacters(GameState& g) {
  g.menus.chooser = kPlayer1;
  g.menus.charCursorX = 0;
  キャラクター選択カーソル(g);
}

// The three faces, as charCursorX.
std::vector<HitBox> faces(const GameState& g) {
  std::vector<HitBox> v;
  for (const Surface* face : g.charFaceSurfaces[0]) v.push_back(wholeOverlay(*face));
  return v;
}
}  // namespace

const SelectionScreen kCharacterScreen = {
    .screen = kScreenCharacters,
    .left = キャラクター選択左,
    .right = キャラクター選択右,
    .decide = キャラクター選択決定,
    .prepare = prepareCharacters,
    .cursor = cursorOf<&GameState::menus, &MenuState::charCursorX>,
    .setCursor = setCursorOf<&GameState::menus, &MenuState::charCursorX>,
    .drawCursor = キャラクター選択カーソル,
    .targets = faces,
};
