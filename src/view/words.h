// The game's words for the layers around it: its languages, the catalogues of its texts, the
// setup screen's answers, and the pace of its tick.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/files.h"
#include "platform/language/catalogue.h"

namespace view {

// How many languages the game can be played in.
inline constexpr std::size_t kLanguageCount = 2;
// The language numbered `n` in the game's list (0 its own), as a journal numbers it.
std::string_view language(std::size_t n);
// A language's number in that list, or -1.
int languageNumber(std::string_view language);

// The catalogue of a language's texts in a game folder (none for the game's own language, or
// one that cannot be read), and a text in it: the translation of `japanese` at `place`, or
// the Japanese itself.
std::shared_ptr<const platform::Catalogue> loadWords(const platform::GameFolder& folder, std::string_view language);
std::string translate(const platform::Catalogue* catalogue, std::string_view place, std::string_view japanese);

// The setup screen's answers, "#" between them, in the catalogue's language.
enum class SetupQuestion { speed, font };
std::string setupAnswers(const platform::Catalogue* catalogue, SetupQuestion question);

// Milliseconds of one tick of the game timer.
int tickMs();

}  // namespace view
