// Every text the game shows, by its place: what the translations are keyed by, and what the
// checks of a translation go over.
#pragma once
#include <string>
#include <vector>

// The room a text has, in proportional glyphs.
struct TextRoom {
  enum Kind {
    window,  // the message window: at most four rows, word-wrapped
    row,     // one row of `width` pixels (each "#"-separated item of a list on a row of its own)
    free,    // no box of the game's (the window's caption)
  } kind = window;
  int width = 0;       // pixels
  int cell = 32;       // the size of glyph it is drawn at (the game's 32, the menu's 24 or 32)
  bool arrow = false;  // the prompt arrow follows it (a dialogue row)
};

struct GameText {
  std::string context;
  std::string japanese;
  TextRoom room;
};

// Every text, in the order the translation template lists them.
std::vector<GameText> gameTexts();

// The translation template (a gettext POT file) for those texts.
std::string translationTemplate();
