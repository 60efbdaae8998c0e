// The selection dispatcher: keys to the handlers of the current selection screen.
#include "duel/duel.h"
#include "frame/frame.h"
#include "menus/menus.h"
#include "text/text.h"

using platform::PenMode;

namespace {

enum Key { kUp = 2, kDown = 4, kLeft = 7, kRight = 8, kReturn = 5 };

struct Route {
  int screen;
  void (*up)(GameState&);
  void (*down)(GameState&);
  void (*left)(GameState&);
  void (*right)(GameState&);
  void (*decide)(GameState&);
};

// Each row's keys are tested in the order up, down, left, right, return.
constexpr Route kRoutes[] = {
    {1, 宝箱選択上, 宝箱選択下, 宝箱選択左, 宝箱選択右, 宝箱選択決定},
    {2, nullptr, nullptr, ルール選択左, ルール選択右, ルール選択決定},
    {3, nullptr, nullptr, メニュー選択左, メニュー選択右, メニュー選択決定},
    {4, nullptr, nullptr, キャラクター選択左, キャラクター選択右, キャラクター選択決定},
    {10, 選択2上, 選択2下, nullptr, nullptr, 選択2決定},
    {12, 設定上, 設定下, nullptr, nullptr, 設定決定},
    {23, 設定上, 設定下, nullptr, nullptr, 設定決定},
};

// A text page on a setup or choice surface: cleared, blacked out, then drawn in AND mode.
void prepareTextSurface(GameState& g, int slot) {
  Surface& s = *g.surfaces[slot];
  clear(s);
  s.penColor = 0;
  s.penMode = PenMode::R2_COPYPEN;
  fillBox(s, 0, 0, 639, 479);
  s.penMode = PenMode::R2_MASKPEN;
}

}  // namespace

void 選択中(GameState& g) {
  const int screen = g.selectScreen;
  for (const Route& r : kRoutes) {
    if (r.screen != screen) continue;
    void (*const handlers[])(GameState&) = {r.up, r.down, r.left, r.right, r.decide};
    const int keys[] = {kUp, kDown, kLeft, kRight, kReturn};
    for (int i = 0; i < 5; ++i) {
      if (!handlers[i] || g.keyState != keys[i]) continue;
      // Cursor keys may repeat; a decision takes only a fresh press, and only once.
      if (keys[i] == kReturn) {
        if (!freshKey(g)) continue;
        listenFromNow(g);
      }
      handlers[i](g);
    }
    g.keyState = 0;
    return;
  }
}

void アイテム一覧(GameState& g) {
  switch (g.selectScreen) {
    case 1:
      g.boxCursorX = 0;
      g.boxCursorY = 0;
      宝箱カーソル(g);
      break;
    case 2:
      g.ruleSet = 0;
      ルール選択カーソル(g);
      break;
    case 3:
      g.menuChoice = 0;
      メニュー選択カーソル(g);
      break;
    case 4:
      g.chooserIndex = 0;
      g.charCursorX = 0;
      キャラクター選択カーソル(g);
      break;
    case 10:
      prepareTextSurface(g, 0);
      Fprces(g, 0, 0, g.choiceText, 0);
      選択2カーソル(g);
      break;
    case 12:
      g.settingsPage = 0;
      prepareTextSurface(g, 22);
      Fprces(g, 0, 0, "167MHz～500MHz#500MHz～1．5GHz#1．5GHz～", 22);
      Fprces(g, 0, 0, "ゲームの前の設定を行います。#あなたのマシンのCPUの速度に応じて#↑↓キーで選択肢を選んで#リターンキーを押してください。", 0);
      設定カーソル(g);
      break;
    case 23:
      clear(*g.surfaces[0]);
      prepareTextSurface(g, 22);
      Fprces(g, 0, 0, "ミルテ・Kフォント#システム・ゴシック#システム・明朝体", 22);
      Fprces(g, 0, 0, "自分のお好みのフォントを↑↓キーで#選択肢を選んでリターンキーを押してください。", 0);
      g.settingsPage = 1;
      設定カーソル(g);
      break;
    default:
      break;
  }
}
