// The game's words for the layers around it, read off its own tables.
#include "view/words.h"

#include <iterator>

#include "frame/ids.h"
#include "frame/translation.h"
#include "menus/menu_texts.h"

namespace view {

// The count must equal the number of entries in the table.
static_assert(kLanguageCount == std::size(kLanguages));

// An out-of-range number falls back to entry 0, the game's own language.
std::string_view language(std::size_t n) { return n < kLanguageCount ? kLanguages[n] : kLanguages[0]; }

// The global function is named with :: because this namespace's function of the same name would
// hide it.
int languageNumber(std::string_view language) { return ::languageNumber(language); }

std::shared_ptr<const platform::Catalogue> loadWords(const platform::GameFolder& folder, std::string_view language) {
  return loadCatalogue(folder, language);
}

std::string translate(const platform::Catalogue* catalogue, std::string_view place, std::string_view japanese) {
  // The translation is returned as an owned std::string.
  return std::string(::translate(catalogue, place, japanese));
}

std::string setupAnswers(const platform::Catalogue* catalogue, SetupQuestion question) {
  const menu_texts::MenuText& list =
      question == SetupQuestion::speed ? menu_texts::kSpeedChoices.words : menu_texts::kFontChoices.words;
  return std::string(::translate(catalogue, list.place, list.text));
}

int tickMs() { return kTickMs; }

}  // namespace view
