// The game tied together: start-up across every layer, the selection screens' routes, and the
// game timer's dispatch of modes.
#include "duel/duel.h"
#include "frame/frame.h"
#include "frame/ids.h"
#include "frame/sound_table.h"
#include "menus/menus.h"
#include "scenario/scenario.h"

void Form_Load(GameState& g) {
  platform::Platform& host = g.platform;
  if (host.anotherCopyRunning()) {
    host.quit(0);
    return;
  }
  prepareFrame(g);
  メインデータ展開(g);
  fillSpeedTables(g);
  if (!readSettings(g) || g.speedClass < 0 || g.speedClass > 2) {
    設定前(g);
    return;
  }
  evttr(g, kEventNotice);
}

void メインデータ展開(GameState& g) {
  for (std::string& f : g.soundFiles) f.clear();
  for (const SoundFile& s : kSoundTable) g.soundFiles[s.no] = s.file;
  シナリオデータ(g);
  クレジットデータ(g);
  キャラのセリフ(g);
}

void total_Timer(GameState& g) {
  switch (g.gameMode) {
    case kModeSelecting: 選択中(g); break;
    case kModeEvent: シナリオ処理(g); break;
    case kModeTransition: シナリオ処理2(g); break;
    case kModeStaffRoll: スタッフ表示中(g); break;
    case kModeDuelWait: タイマー待機(g); break;
    default: break;  // idle
  }
}

std::span<const ScreenRoute> screenRoutes() {
  static const ScreenRoute kRoutes[] = {kBoxRoute,    kRuleRoute,       kMenuRoute,     kCharacterRoute,
                                        kChoiceRoute, kSetupSpeedRoute, kSetupFontRoute};
  return kRoutes;
}
