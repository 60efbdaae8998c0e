// Procedures whose screens are still being built: each does nothing yet. Whoever builds one
// deletes it from here.
#include "duel/duel.h"
#include "frame/frame.h"
#include "menus/menus.h"
#include "scenario/scenario.h"
#include "text/text.h"

void 選択中(GameState&) {}
void アイテム一覧(GameState&) {}
void シナリオ処理(GameState&) {}
void シナリオ処理2(GameState&) {}
void シナリオデータ(GameState&) {}
void クレジットデータ(GameState&) {}
void スタッフ表示初期(GameState&) {}
void スタッフ表示中(GameState&) {}
void タイマー待機(GameState&) {}
void 設定前(GameState&) {}
void 設定上(GameState&) {}
void 設定下(GameState&) {}
void 設定決定(GameState&) {}
void 設定カーソル(GameState&) {}
void 吹き出し出現(GameState&, int) {}
void 吹き出し消去(GameState&) {}
void キャラのセリフ(GameState&) {}
void 勝負前セリフ(GameState&) {}
void 勝利のセリフ(GameState&, int) {}
void Midiplay(GameState&, std::string_view, int) {}
void midistop(GameState&) {}
void midiw_Timer(GameState&) {}
void Soundpl(GameState&, int) {}
void Soundst(GameState&) {}
void メインデータ展開(GameState&) {}
