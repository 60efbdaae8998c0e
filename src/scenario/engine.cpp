// The step engine: which event or transition runs this tick, and the dialogue table.
#include "scenario/dialogue.h"
#include "scenario/events.h"
#include "scenario/scenario.h"

void シナリオ処理(GameState& g) {
  switch (g.eventNo) {
    case 1: イベント_著作権(g); break;
    case 2: イベント_タイトル(g); break;
    case 3: イベント_オープニング(g); break;
    case 4: イベント_対決前1(g); break;
    case 5: イベント_勝負する(g); break;
    case 6: イベント_棄権する(g); break;
    case 7: イベント_悠斗敗北(g); break;
    case 8: イベント_悠斗勝利(g); break;
    case 9: イベント_ネタバレ防止(g); break;
    default: break;  // no such event: the game stands still
  }
}

void シナリオ処理2(GameState& g) {
  switch (g.transitionNo) {
    case 1: ゲーム終了前切り替え(g); break;
    case 2: メニュー画面前切り替え(g); break;
    case 3: メニュー画面後切り替え(g); break;
    case 4: スタッフ前切り替え(g); break;
    case 5: VS画面前切り替え(g); break;
    case 6: スタッフ後切り替え(g); break;
    case 7: ストーリーモード勝負前(g); break;
    case 8: VSモード勝負前(g); break;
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
