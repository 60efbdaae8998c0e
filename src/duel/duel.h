// The duel: boxes, timed flow, computer player, duel screen.
#pragma once
#include "frame/game_state.h"

// Box set and shuffle.
void 宝箱初期化(GameState& g);
void シャッフルする箱選択(GameState& g);
void 宝箱シャッフル(GameState& g);

// Duel flow.
void タイマー待機(GameState& g);
void 次ターン(GameState& g);
void 次ターン2(GameState& g);
void 宝箱開ける(GameState& g);
void 宝箱判定(GameState& g);
void セーフ(GameState& g);
void アウト(GameState& g);
void ゲームセット(GameState& g);
void ゲーム終了(GameState& g);
void 宝箱選択上(GameState& g);
void 宝箱選択下(GameState& g);
void 宝箱選択左(GameState& g);
void 宝箱選択右(GameState& g);
void 宝箱選択決定(GameState& g);

// Computer player.
void コンピューター思考(GameState& g);

// Duel screen.
void ゲーム画面出現(GameState& g);
void ゲーム画面消去(GameState& g);
void 宝箱閉じる(GameState& g, int 全出現);
void 宝箱開ける2(GameState& g, int 宝箱カーソルPX, int 宝箱カーソルPY);
void 宝箱消去(GameState& g);
void 宝箱カーソル(GameState& g);
void 顔描く(GameState& g, int 顔ID);
void 顔切り替え(GameState& g);
void 判定画面出現(GameState& g, int 判定結果);
void 判定画面消去(GameState& g);
void ゲームスタート画面出現(GameState& g);
void ゲームスタート画面消去(GameState& g);
void 勝敗画面出現(GameState& g, int 勝者);
void 勝敗画面消去(GameState& g);
