// Compiled with the duel layer's include path only: the duel's own header is found, the menus'
// is not (the two are siblings), and the compiler stops on it. (Not part of any target.)
#include "duel/duel.h"
#include "menus/menus.h"
