// The game timer's modes, the key handlers and the close handler.
#include "frame/frame.h"
#include "frame/ids.h"

using platform::TimerId;

// Enters mode `sss` and sets the main timer's interval to match. The staff roll takes its interval
// from the settings table by speed class, and every other mode uses kTickMs. Entering a selection
// mode calls listenFromNow, so keys pressed before the screen opened do not count as fresh
// decisions on it.
void 総合(GameState& g, GameMode sss) {
  g.gameMode = sss;
  if (sss == kModeSelecting) listenFromNow(g);  // a selection screen begins to listen
  const int interval = sss == kModeStaffRoll ? g.settings.staffRollInterval[number(g.settings.speedClass)] : kTickMs;
  g.platform.timers.setInterval(TimerId::total, interval);
}

// Consumes a pending key. It returns true once and clears the key state, so the next call returns
// false until another key sets it again.
bool kwtt(GameState& g) {
  if (g.keyState == kKeyNone) return false;
  g.keyState = kKeyNone;
  return true;
}

void タイマー待機初期(GameState& g, double 待機タイム, WaitState 未来タイマー, WaitSkip キーで強制終了) {
  g.duel.waitKeySkip = キーで強制終了;
  g.duel.waitNextState = 未来タイマー;
  // The stored wait is 100 times the argument, so a wait of 1.5 gives 150.
  g.duel.waitRemaining = 100 * 待機タイム;
  総合(g, kModeDuelWait);
}

void keyPressed(GameState& g, int keyCode, bool fresh) {
  // Masking keeps the index in 0..255.
  const std::size_t slot = std::size_t(keyCode) & 0xFF;
  // A fresh press takes the next press number, and a repeat reuses its key's number. After
  // listenFromNow, a held key therefore stays older than listenFrom and freshKey rejects it.
  if (fresh) g.input.pressOfKey[slot] = ++g.input.pressCount;
  g.input.keyPress = g.input.pressOfKey[slot];
  Form_KeyDown(g, keyCode, 0);
}

bool freshKey(const GameState& g) { return g.input.keyPress > g.input.listenFrom; }

void listenFromNow(GameState& g) { g.input.listenFrom = g.input.pressCount; }

void Form_KeyDown(GameState& g, int KeyCode, int /*Shift*/) {
  // Any nonzero code first counts as "other", and the switch then narrows the named keys. A code
  // of 0 leaves the state unchanged.
  if (KeyCode != 0) g.keyState = kKeyOther;
  switch (KeyCode) {
    case platform::VK_RETURN: g.keyState = kKeyReturn; break;
    case platform::VK_LEFT: g.keyState = kKeyLeft; break;
    case platform::VK_UP: g.keyState = kKeyUp; break;
    case platform::VK_RIGHT: g.keyState = kKeyRight; break;
    case platform::VK_DOWN: g.keyState = kKeyDown; break;
    case platform::VK_SHIFT: g.keyState = kKeyShift; break;
    default: break;
  }
}

// Any release clears the state, whichever key went up.
void Form_KeyUp(GameState& g, int /*KeyCode*/, int /*Shift*/) { g.keyState = kKeyNone; }

void Form_Unload(GameState& g, int /*cancel*/) {
  midistop(g);
  Soundst(g);
  g.platform.timers.setEnabled(TimerId::total, false);
  g.platform.timers.setEnabled(TimerId::midiw, false);
}
