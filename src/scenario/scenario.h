// Scenario and events: the step engine, the story events, the transitions, the staff roll.
#pragma once
#include "frame/game_state.h"

// Dispatchers: the running story event (mode 4) and the running transition (mode 6).
void シナリオ処理(GameState& g);
void シナリオ処理2(GameState& g);
// Fills scenarioText from the dialogue table.
void シナリオデータ(GameState& g);

// Staff roll.
void クレジットデータ(GameState& g);
void スタッフ表示初期(GameState& g);
void スタッフ表示中(GameState& g);
