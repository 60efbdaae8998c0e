// The game timer's modes, the key handlers and the close handler.
#include "frame/frame.h"
#include "duel/duel.h"
#include "menus/menus.h"
#include "scenario/scenario.h"

using platform::TimerId;

void total_Timer(GameState& g) {
  switch (g.gameMode) {
    case 3: 選択中(g); break;
    case 4: シナリオ処理(g); break;
    case 6: シナリオ処理2(g); break;
    case 7: スタッフ表示中(g); break;
    case 8: タイマー待機(g); break;
    default: break;  // idle
  }
}

void 総合(GameState& g, int sss) {
  g.gameMode = sss;
  if (sss == 3) listenFromNow(g);  // a selection screen begins to listen
  const int interval = sss == 7 ? g.staffRollInterval[g.speedClass] : 50;
  g.platform.timers.setInterval(TimerId::total, interval);
}

void evttr(GameState& g, int evttp) {
  総合(g, 4);
  g.eventNo = evttp;
  g.scriptStep = 1;
}

void evttr2(GameState& g, int evttp) {
  総合(g, 6);
  g.transitionNo = evttp;
  g.scriptStep = 1;
}

void kwtt(GameState& g) {
  if (g.keyState == 0) return;
  g.keyState = 0;
  g.scriptStep += 1;
}

void タイマー待機初期(GameState& g, double 待機タイム, int 未来タイマー, int キーで強制終了) {
  g.waitKeySkip = キーで強制終了;
  g.waitNextState = 未来タイマー;
  g.waitRemaining = 100 * 待機タイム;
  総合(g, 8);
}

void keyPressed(GameState& g, int keyCode, bool fresh) {
  const std::size_t slot = std::size_t(keyCode) & 0xFF;
  if (fresh) g.pressOfKey[slot] = ++g.pressCount;
  g.keyPress = g.pressOfKey[slot];
  Form_KeyDown(g, keyCode, 0);
}

bool freshKey(const GameState& g) { return g.keyPress > g.listenFrom; }

void listenFromNow(GameState& g) { g.listenFrom = g.pressCount; }

void Form_KeyDown(GameState& g, int KeyCode, int /*Shift*/) {
  if (KeyCode != 0) g.keyState = 20;
  switch (KeyCode) {
    case platform::VK_RETURN: g.keyState = 5; break;
    case platform::VK_LEFT: g.keyState = 7; break;
    case platform::VK_UP: g.keyState = 2; break;
    case platform::VK_RIGHT: g.keyState = 8; break;
    case platform::VK_DOWN: g.keyState = 4; break;
    case platform::VK_SHIFT: g.keyState = 6; break;
    default: break;
  }
}

void Form_KeyUp(GameState& g, int /*KeyCode*/, int /*Shift*/) { g.keyState = 0; }

void Form_Unload(GameState& g, int /*cancel*/) {
  midistop(g);
  Soundst(g);
  g.platform.timers.setEnabled(TimerId::total, false);
  g.platform.timers.setEnabled(TimerId::midiw, false);
}
