// The story events and the screen transitions, one procedure each.
#pragma once
#include "frame/game_state.h"

void イベント_著作権(GameState& g);
void イベント_タイトル(GameState& g);
void イベント_オープニング(GameState& g);
void イベント_対決前1(GameState& g);
void イベント_勝負する(GameState& g);
void イベント_棄権する(GameState& g);
void イベント_悠斗敗北(GameState& g);
void イベント_悠斗勝利(GameState& g);
void イベント_ネタバレ防止(GameState& g);

void ゲーム終了前切り替え(GameState& g);
void メニュー画面前切り替え(GameState& g);
void メニュー画面後切り替え(GameState& g);
void スタッフ前切り替え(GameState& g);
void VS画面前切り替え(GameState& g);
void スタッフ後切り替え(GameState& g);
void ストーリーモード勝負前(GameState& g);
void VSモード勝負前(GameState& g);
