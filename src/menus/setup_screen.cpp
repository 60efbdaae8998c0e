// The setup screen: machine speed, then font; both setting files, then the notice screen.
#include "frame/frame.h"
#include "frame/ids.h"
#include "menus/menus.h"
#include "text/text.h"

using platform::PenMode;

void 設定前(GameState& g) {
  g.settingsCursor = 0;
  g.speedClass = 0;
  g.fontChoice = 1;
  g.fontOffsetX = 0;
  g.fontOffsetY = 0;
  g.fontstFace = "ＭＳ Ｐゴシック";
  メッセージウインドゥ出現(g);
  g.s.ConfigrationS.show(true);
  g.selectScreen = kScreenSetupSpeed;
  アイテム一覧(g);
  総合(g, kModeSelecting);
}

void 設定カーソル(GameState& g) {
  Surface& box = g.s.ConfigrationS;
  box.penMode = PenMode::R2_NOT;
  fillBox(box, 0, 32 * g.settingsCursor, 415, 32 * g.settingsCursor + 31);
  box.penMode = PenMode::R2_MASKPEN;
}

void 設定上(GameState& g) {
  if (g.settingsCursor == 0) return;
  Soundpl(g, kSoundSelect);
  設定カーソル(g);
  g.settingsCursor -= 1;
  設定カーソル(g);
}

void 設定下(GameState& g) {
  if (g.settingsCursor == 2) return;
  Soundpl(g, kSoundSelect);
  設定カーソル(g);
  g.settingsCursor += 1;
  設定カーソル(g);
}

void 設定決定(GameState& g) {
  Soundpl(g, kSoundDecision);
  if (g.settingsPage == 0) {
    g.keyState = kKeyNone;
    g.speedClass = g.settingsCursor;
    g.settingsCursor = 0;
    g.selectScreen = kScreenSetupFont;
    アイテム一覧(g);
    return;
  }
  g.fontChoice = g.settingsCursor;
  g.keyState = kKeyNone;
  設定ファイル書き込み(g);
  フォント設定書き込み(g);
  g.s.msgbx.show(false);
  clear(g.s.msgbx);
  g.s.ConfigrationS.show(false);
  総合(g, kModeIdle);
  evttr(g, kEventNotice);
}
