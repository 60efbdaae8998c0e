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
void 選択2上(GameState&) {}
void 選択2下(GameState&) {}
void 選択2決定(GameState&) {}
void 選択2カーソル(GameState&) {}
