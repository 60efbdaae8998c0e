// Menus and selection: the dispatcher of selection screens and the screens themselves.
#pragma once
#include <string_view>

#include "frame/game_state.h"

// Routes keyState to the screen named by selectScreen (mode 3).
void 選択中(GameState& g);
// Prepares the current selection screen: its items and its cursor on the first one.
void アイテム一覧(GameState& g);

// Main menu (screen 3).
void メニュー前(GameState& g);
void メニュー画面出現(GameState& g);
void メニュー画面消去(GameState& g);
void メニュー選択左(GameState& g);
void メニュー選択右(GameState& g);
void メニュー選択決定(GameState& g);
void メニュー選択カーソル(GameState& g);

// Character selection (screen 4).
void キャラクター選択画面出現(GameState& g);
void キャラクター選択画面消去(GameState& g);
void 選択中のプレイヤー切り替え(GameState& g);
void キャラクター選択左(GameState& g);
void キャラクター選択右(GameState& g);
void キャラクター選択決定(GameState& g);
void キャラクター選択カーソル(GameState& g);

// Rule selection (screen 2).
void キャラクター選択後(GameState& g);
void ルール画面出現(GameState& g);
void ルール画面消去(GameState& g);
void ルール選択左(GameState& g);
void ルール選択右(GameState& g);
void ルール選択決定(GameState& g);
void ルール選択カーソル(GameState& g);

// Story choices (screen 10).
void 選択肢準備(GameState& g, int 選択肢長さ, int 選択肢数, int 選択肢後, std::string_view 選択肢);
void 選択2上(GameState& g);
void 選択2下(GameState& g);
void 選択2決定(GameState& g);
void 選択2カーソル(GameState& g);
