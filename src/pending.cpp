// Procedures whose screens are still being built: each does nothing yet. Whoever builds one
// deletes it from here.
#include "duel/duel.h"
#include "frame/frame.h"
#include "menus/menus.h"
#include "scenario/scenario.h"
#include "text/text.h"

void シナリオ処理(GameState&) {}
void シナリオ処理2(GameState&) {}
void シナリオデータ(GameState&) {}
void クレジットデータ(GameState&) {}
void スタッフ表示初期(GameState&) {}
void スタッフ表示中(GameState&) {}
void タイマー待機(GameState&) {}
void 吹き出し出現(GameState&, int) {}
void 吹き出し消去(GameState&) {}
void キャラのセリフ(GameState&) {}
void 勝負前セリフ(GameState&) {}
void 勝利のセリフ(GameState&, int) {}
void 宝箱選択上(GameState&) {}
void 宝箱選択下(GameState&) {}
void 宝箱選択左(GameState&) {}
void 宝箱選択右(GameState&) {}
void 宝箱選択決定(GameState&) {}
void 宝箱カーソル(GameState&) {}
void ルール選択左(GameState&) {}
void ルール選択右(GameState&) {}
void ルール選択決定(GameState&) {}
void ルール選択カーソル(GameState&) {}
void キャラクター選択左(GameState&) {}
void キャラクター選択右(GameState&) {}
void キャラクター選択決定(GameState&) {}
void キャラクター選択カーソル(GameState&) {}
void 選択2上(GameState&) {}
void 選択2下(GameState&) {}
void 選択2決定(GameState&) {}
void 選択2カーソル(GameState&) {}
