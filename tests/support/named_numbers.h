// The game's named numbers in test output: gtest's failure messages and the notes tests stream
// after a check print a name's number, as the replay's final state does.
#pragma once
#include <ostream>
#include <type_traits>

#include "frame/ids.h"

// Every scoped enum of the game (frame/ids.h, duel/duel.h) lives in the global namespace, and
// only those are found here.
template <typename E>
requires std::is_enum_v<E> &&(!std::is_convertible_v<E, int>)std::ostream& operator<<(std::ostream& os, E e) {
  return os << number(e);
}
