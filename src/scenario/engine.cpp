// The step engine: which event or transition runs this tick, and the dialogue table.
#include "frame/ids.h"
#include "scenario/dialogue.h"
#include "scenario/events.h"
#include "scenario/scenario.h"
#include "scenario/steps.h"

void シナリオ処理(GameState& g) {
  switch (g.eventNo) {
    case kEventNotice: イベント_著作権(g); break;
    case kEventTitle: イベント_タイトル(g); break;
    case kEventOpening: イベント_オープニング(g); break;
    case kEventChallenge: イベント_対決前1(g); break;
    case kEventAccept: イベント_勝負する(g); break;
    case kEventForfeit: イベント_棄権する(g); break;
    case kEventDefeat: イベント_悠斗敗北(g); break;
    case kEventVictory: イベント_悠斗勝利(g); break;
    case kEventSpoilerGuard: イベント_ネタバレ防止(g); break;
    default: break;  // no such event: the game stands still
  }
}

void シナリオ処理2(GameState& g) {
  switch (g.transitionNo) {
    case kTransitionDuelOver: ゲーム終了前切り替え(g); break;
    case kTransitionToMenu: メニュー画面前切り替え(g); break;
    case kTransitionFromMenu: メニュー画面後切り替え(g); break;
    case kTransitionToStaffRoll: スタッフ前切り替え(g); break;
    case kTransitionToCharacters: VS画面前切り替え(g); break;
    case kTransitionFromStaffRoll: スタッフ後切り替え(g); break;
    case kTransitionStoryDuel: ストーリーモード勝負前(g); break;
    case kTransitionIntoDuel: VSモード勝負前(g); break;
    default: break;
  }
}

void シナリオデータ(GameState& g) {
  for (int scene = 0; scene < 15; ++scene) {
    const auto rows = dialogue::scene(scene);
    for (std::size_t row = 0; row < rows.size() && row < g.scenarioText.size(); ++row)
      g.scenarioText[row][scene] = std::string(rows[row]);
  }
}

std::set<std::string> namedMedia() {
  std::set<std::string> names;
  const auto add = [&](const char* name) {
    if (!name || !*name) return;
    const std::string_view n(name);
    names.insert(n.ends_with(".qzm") ? steps::music(n) : steps::picture(n));
  };
  for (const steps::Media& m : {steps::openingMedia(), steps::challengeMedia(), steps::endingsMedia(),
                                steps::staffRollMedia(), steps::transitionsMedia()}) {
    for (const auto& cuts : m.cuts)
      for (const steps::Cut& c : cuts) {
        add(c.picture);
        add(c.music);
      }
    for (const auto& changes : m.changes)
      for (const steps::SceneChange& c : changes) {
        add(c.picture);
        add(c.music);
      }
    for (const char* name : m.named) add(name);
  }
  return names;
}
