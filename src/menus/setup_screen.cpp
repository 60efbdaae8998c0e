// The setup screen: machine speed, then font; both setting files, then the notice screen.
#include "frame/frame.h"
#include "frame/ids.h"
#include "menus/menus.h"
#include "menus/pointer.h"
#include "text/text.h"

namespace {
constexpr int kLastSetting = 2;  // three speeds, three fonts
}  // namespace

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
  invertBox(g.s.ConfigrationS, 0, 32 * g.settingsCursor, 415, 32 * g.settingsCursor + 31);
}

void 設定上(GameState& g) { moveCursor(g, g.settingsCursor, g.settingsCursor - 1, kLastSetting, 設定カーソル); }

void 設定下(GameState& g) { moveCursor(g, g.settingsCursor, g.settingsCursor + 1, kLastSetting, 設定カーソル); }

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

namespace {

void prepareSpeedPage(GameState& g) {
  g.settingsPage = 0;
  prepareTextSurface(g, kSlotSetup);
  Fprces(g, 0, 0, "167MHz～500MHz#500MHz～1．5GHz#1．5GHz～", kSlotSetup);
  Fprces(g, 0, 0,
         "ゲームの前の設定を行います。#あなたのマシンのCPUの速度に応じて#↑↓キーで選択肢を選んで#"
         "リターンキーを押してください。",
         kSlotMessage);
  設定カーソル(g);
}

void prepareFontPage(GameState& g) {
  clear(*g.surfaces[kSlotMessage]);
  prepareTextSurface(g, kSlotSetup);
  Fprces(g, 0, 0, "ミルテ・Kフォント#システム・ゴシック#システム・明朝体", kSlotSetup);
  Fprces(g, 0, 0, "自分のお好みのフォントを↑↓キーで#選択肢を選んでリターンキーを押してください。", kSlotMessage);
  g.settingsPage = 1;
  設定カーソル(g);
}

// Both pages point alike: one cursor over their rows.
constexpr PointerScreen settingsPointer(SelectScreen screen) {
  return {screen,
          cursorOf<&GameState::settingsCursor>,
          setCursorOf<&GameState::settingsCursor>,
          設定カーソル,
          設定決定,
          設定上,
          設定下};
}

}  // namespace

const ScreenRoute kSetupSpeedRoute = {kScreenSetupSpeed, 設定上, 設定下, nullptr, nullptr, 設定決定, prepareSpeedPage};
const ScreenRoute kSetupFontRoute = {kScreenSetupFont, 設定上, 設定下, nullptr, nullptr, 設定決定, prepareFontPage};
constinit const PointerScreen kSetupSpeedPointer = settingsPointer(kScreenSetupSpeed);
constinit const PointerScreen kSetupFontPointer = settingsPointer(kScreenSetupFont);
