#include "frame/translation.h"

#include <algorithm>
#include <cstdio>

#include "frame/frame.h"
#include "platform/host/window.h"
#include "platform/language/locale.h"

int languageNumber(std::string_view language) {
  const auto* it = std::find(std::begin(kLanguages), std::end(kLanguages), language);
  return it == std::end(kLanguages) ? -1 : int(it - std::begin(kLanguages));
}

std::string_view translate(const platform::Catalogue* catalogue, std::string_view context, std::string_view japanese) {
  if (!catalogue) return japanese;
  return catalogue->find(context, japanese).value_or(japanese);
}

std::string_view tr(const GameState& g, std::string_view context, std::string_view japanese) {
  return translate(g.text.catalogue.get(), context, japanese);
}

bool proportionalText(const GameState& g) { return g.text.catalogue != nullptr; }

namespace {

std::string catalogueName(std::string_view language) {
  return "locale\\" + std::string(language) + "\\LC_MESSAGES\\dicepalace.mo";
}

}  // namespace

std::shared_ptr<const platform::Catalogue> loadCatalogue(const platform::GameFolder& folder,
                                                         std::string_view language) {
  if (language == platform::kNativeLanguage || languageNumber(language) < 0) return nullptr;
  const std::string name = catalogueName(language);
  const platform::FileBytes file = folder.read(name, platform::Catalogue::kLargestFile);
  std::string error;
  std::optional<platform::Catalogue> catalogue;
  if (file.bytes)
    catalogue = platform::Catalogue::parse(*file.bytes, &error);
  else
    error = file.why().english;
  if (!catalogue) {
    std::fprintf(stderr, "dicepalace: the translations \"%s\" could not be read: %s; the texts stay Japanese\n",
                 folder.map(name).string().c_str(), error.c_str());
    return nullptr;
  }
  return std::make_shared<const platform::Catalogue>(std::move(*catalogue));
}

namespace {

void switchTo(GameState& g, std::string_view language) {
  g.text.language = std::string(language);
  g.text.catalogue = loadCatalogue(g.platform.folder, language);
  g.platform.window.caption = std::string(tr(g, "window caption", platform::kCaption));
}

}  // namespace

void setLanguage(GameState& g, std::string_view language) {
  if (languageNumber(language) < 0) return;
  g.text.askedLanguage.clear();
  switchTo(g, language);
}

void askLanguage(GameState& g, std::string_view language) {
  if (languageNumber(language) < 0) return;
  g.text.askedLanguage = std::string(language);
}

void applyAskedLanguage(GameState& g) {
  if (g.text.askedLanguage.empty()) return;
  const std::string language = std::move(g.text.askedLanguage);
  g.text.askedLanguage.clear();
  if (language == g.text.language) return;
  switchTo(g, language);
  loadWordSheets(g);
}

std::string localPicture(const GameState& g, std::string_view gameName) {
  if (g.text.language == platform::kNativeLanguage) return std::string(gameName);
  std::string local = "lang\\" + g.text.language + "\\" + std::string(gameName);
  return g.platform.folder.exists(local) ? local : std::string(gameName);
}
