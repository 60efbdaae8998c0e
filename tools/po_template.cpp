// Writes the translation template of the game's texts (po/dicepalace.pot) to standard output.
#include <cstdio>

#include "app/game_texts.h"

int main() {
  std::fputs(translationTemplate().c_str(), stdout);
  return 0;
}
