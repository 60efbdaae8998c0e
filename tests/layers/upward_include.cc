// Compiled with the frame layer's include path only: the frame's own header is found, the
// scenario's is not, and the compiler stops on it. (Not part of any target.)
#include "frame/ids.h"
#include "scenario/scenario.h"
