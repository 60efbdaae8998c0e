// The player's language: the game's texts and worded pictures in it.
//
// Japanese is the game's own language: its texts are the sources' and need nothing. Any other
// language reads its translations from "locale\<language>\LC_MESSAGES\dicepalace.mo", keyed
// by each text's place (a context such as "scene 0, row 12") and the Japanese text, and its
// worded pictures from "lang\<language>\" before the game's own. A text without a
// translation stays Japanese.
#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "frame/game_state.h"

// The languages the game can be played in, the game's own first. A new language adds its
// code here and a PO file under po/.
inline constexpr std::string_view kLanguages[] = {"ja", "en"};
// A language's place in kLanguages (the journal's number for it), or -1.
int languageNumber(std::string_view language);

// The text in the player's language: the translation of `japanese` at `context`, or the
// Japanese itself.
std::string_view tr(const GameState& g, std::string_view context, std::string_view japanese);

// The catalogue of a language in a game folder: none for the game's own language or one that
// cannot be read (standard error then says why, and the texts stay Japanese). The menu and the
// game each ask: the same file read again as it was gives the catalogue already read, and its
// failure is not told twice.
std::shared_ptr<const platform::Catalogue> loadCatalogue(const platform::GameFolder& folder, std::string_view language);
// The translation in `catalogue` (none: the game's own language), or the Japanese itself.
std::string_view translate(const platform::Catalogue* catalogue, std::string_view context, std::string_view japanese);

// True when texts are laid out in proportional glyphs with word wrap (a language written in
// Latin letters) rather than one cell per character.
bool proportionalText(const GameState& g);

// The language the texts and pictures are in now.
inline const std::string& currentLanguage(const GameState& g) { return g.text.language; }

// Sets the language at start-up: texts and pictures follow at once.
void setLanguage(GameState& g, std::string_view language);
// Asks for a language while the game runs. It takes effect once the row on show has been read
// (the key that moves the story on), at the next dialogue row, or at the next event or
// transition, so no picture or row is ever half in one language and half in another.
void askLanguage(GameState& g, std::string_view language);
// Applies a language asked for, if any (at a row, an event or a transition).
void applyAskedLanguage(GameState& g);

// The game name of a picture in the player's language: "lang\en\<name>" when that file
// exists, else the name itself.
std::string localPicture(const GameState& g, std::string_view gameName);
