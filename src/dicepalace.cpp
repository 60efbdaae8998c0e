// The game tied together: start-up across every layer, the list of selection screens, and the
// game timer's dispatch of modes.
#include "duel/duel.h"
#include "frame/frame.h"
#include "frame/game.h"
#include "frame/ids.h"
#include "frame/selection.h"
#include "frame/translation.h"
#include "menus/menus.h"
#include "scenario/scenario.h"

// Each window event is passed straight on to the free function of the same step, with the shared
// state as its first argument.
void Game::load() { Form_Load(state); }
// A first press and a key repeat reach the same handler, told apart only by its last argument.
void Game::keyDown(int keyCode) { keyPressed(state, keyCode, true); }
void Game::keyRepeat(int keyCode) { keyPressed(state, keyCode, false); }
void Game::keyUp(int keyCode) { Form_KeyUp(state, keyCode, 0); }
void Game::pointerMove(int x, int y) { pointerMoved(state, x, y); }
void Game::pointerDown(int x, int y) { pointerPressed(state, x, y); }
void Game::pointerUp(int, int) { pointerReleased(state); }
void Game::wheel(int notches) { wheelTurned(state, notches); }
void Game::paint() { Form_Paint(state); }
void Game::unload() { Form_Unload(state, 0); }
void Game::changeSetting(Setting which, int value) {
  if (which == Setting::language) {
    // An index outside the language list is ignored, with no change and no write.
    if (value >= 0 && value < int(std::size(kLanguages))) askLanguage(state, kLanguages[std::size_t(value)]);
    return;
  }
  if (which == Setting::progress) {
    // Only raised: what the player has earned stays earned.
    const bool challenge = (value & kProgressChallengeSeen) && state.settings.challengeSeen == kChallengeNotSeen;
    const bool cleared = (value & kProgressGameCleared) && state.settings.gameCleared == kGameNotCleared;
    if (challenge) state.settings.challengeSeen = kChallengeSeen;
    if (cleared) state.settings.gameCleared = kGameCleared;
    // The settings are written only when a flag was actually raised: a value whose bits are
    // already held, or that has neither bit, writes nothing.
    if (challenge || cleared) 設定ファイル書き込み(state);
    return;
  }
  // Both answers are counted as the setup's rows are: 0..2.
  if (value < 0 || value > 2) return;
  // Written as the setup screen writes them, byte for byte.
  if (which == Setting::speed) {
    // Speed and font go to different writers; any setting other than language, progress and speed
    // falls through to the font branch.
    state.settings.speedClass = numbered<SpeedClass>(value);
    設定ファイル書き込み(state);
  } else {
    state.settings.fontChoice = numbered<FontChoice>(value);
    フォント設定書き込み(state);
  }
}

void Game::timer(platform::TimerId id) {
  // Only the total timer runs the mode step and then the pointer's follow-up; every other timer id
  // goes to the music timer.
  if (id == platform::TimerId::total) {
    total_Timer(state);
    pointerAfterTick(state);
  } else {
    midiw_Timer(state);
  }
}

void Form_Load(GameState& g) {
  platform::Platform& host = g.platform;
  // A second running copy quits before the language, frame or settings are touched.
  if (host.anotherCopyRunning()) {
    host.quit(0);
    return;
  }
  setLanguage(g, host.language);
  prepareFrame(g);
  fillSpeedTables(g);
  // Unreadable settings, or a saved speed class that is not offered, start the setup screen
  // instead of the notice event.
  if (!readSettings(g) || !offered(g.settings.speedClass)) {
    設定前(g);
    return;
  }
  evttr(g, kEventNotice);
}

void total_Timer(GameState& g) {
  // Any mode not listed, idle included, does nothing on a tick.
  switch (g.gameMode) {
    case kModeSelecting: 選択中(g); break;
    case kModeEvent: シナリオ処理(g); break;
    case kModeTransition: シナリオ処理2(g); break;
    case kModeStaffRoll: スタッフ表示中(g); break;
    case kModeDuelWait: タイマー待機(g); break;
    default: break;  // idle
  }
}

std::span<const SelectionScreen> selectionScreens() {
  // The span points into a function-local static, so it stays valid for the whole run.
  static const SelectionScreen kScreens[] = {kBoxScreen,    kRuleScreen,       kMenuScreen,     kCharacterScreen,
                                             kChoiceScreen, kSetupSpeedScreen, kSetupFontScreen};
  return kScreens;
}
