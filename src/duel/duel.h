// The duel: boxes, timed flow, computer player, duel screen.
#pragma once
#include "frame/game_state.h"

// The duel's timed wait (mode 8).
void タイマー待機(GameState& g);
