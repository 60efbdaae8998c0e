// The game tied together: start-up across every layer, and the game timer's dispatch of modes.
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
