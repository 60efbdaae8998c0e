// Menus and selection: the dispatcher of selection screens and the screens themselves.
#pragma once
#include "frame/game_state.h"

// Routes keyState to the screen named by selectScreen (mode 3).
void 選択中(GameState& g);
// Draws the list of the current selection screen.
void アイテム一覧(GameState& g);
