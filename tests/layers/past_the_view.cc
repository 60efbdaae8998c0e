// Compiled with the player's menu's include path only: the game's view is found, the game's
// own state is not, and the compiler stops on it. (Not part of any target.)
#include "view/game_view.h"
#include "frame/game_state.h"
