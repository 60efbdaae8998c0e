/*
 * Sets the player's language and turns the game's Japanese texts and picture names into that
 * language, falling back to the Japanese wherever no translation or picture exists. loadCatalogue
 * reads and parses a language's catalogue file and remembers the last file it read, in statics
 * shared by every caller under one mutex. setLanguage switches at once, while askLanguage only
 * records the request and applyAskedLanguage carries it out later. Both switches go through
 * switchTo, which stores the language, loads its catalogue and then rebuilds the window caption
 * through tr.
 */
#include "frame/translation.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>

#include "frame/frame.h"
#include "platform/host/window.h"
#include "platform/language/locale.h"

// Searches linearly: "en" gives 1, and a code not in the list gives -1.
int languageNumber(std::string_view language) {
  const auto* it = std::find(std::begin(kLanguages), std::end(kLanguages), language);
  return it == std::end(kLanguages) ? -1 : int(it - std::begin(kLanguages));
}

// A null catalogue means the game's own language, so the Japanese comes back unchanged.
std::string_view translate(const platform::Catalogue* catalogue, std::string_view context, std::string_view japanese) {
  if (!catalogue) return japanese;
  return catalogue->find(context, japanese).value_or(japanese);
}

std::string_view tr(const GameState& g, std::string_view context, std::string_view japanese) {
  return translate(g.text.catalogue.get(), context, japanese);
}

// Proportional layout depends only on a catalogue being loaded, so a language whose file failed to
// load keeps the one-cell layout.
bool proportionalText(const GameState& g) { return g.text.catalogue != nullptr; }

namespace {

std::string catalogueName(std::string_view language) {
  // "en" gives "locale\en\LC_MESSAGES\dicepalace.mo".
  return "locale\\" + std::string(language) + "\\LC_MESSAGES\\dicepalace.mo";
}

// The last catalogue file read and what came of it. The menu and the game each read the
// player's language: the same file read again as it was gives the catalogue already read, or
// says nothing more of the failure already told.
struct LastRead {
  std::filesystem::path file;
  std::weak_ptr<const platform::Catalogue> catalogue;
  std::string failure;          // the line told, "" for none
  std::size_t fingerprint = 0;  // the hash of the failed file's bytes (0: none were read)
};

}  // namespace

std::shared_ptr<const platform::Catalogue> loadCatalogue(const platform::GameFolder& folder,
                                                         std::string_view language) {
  // Native and unlisted languages return before any file is read.
  if (language == platform::kNativeLanguage || languageNumber(language) < 0) return nullptr;
  const std::string name = catalogueName(language);
  const std::filesystem::path file = folder.map(name);
  platform::FileBytes read = folder.read(name, platform::Catalogue::kLargestFile);
  // A fingerprint of 0 marks a read that produced no bytes.
  const std::size_t fingerprint = read.bytes ? std::hash<std::string>{}(*read.bytes) : 0;
  // The file is read before the lock is taken, so the read happens outside the mutex.
  static std::mutex mutex;
  static LastRead last;
  const std::lock_guard lock(mutex);
  // The kept catalogue is reused only when the path matches, some holder still keeps it alive, and
  // its bytes equal the new read. Otherwise the file is parsed again.
  if (file == last.file && read.bytes)
    if (auto kept = last.catalogue.lock(); kept && kept->bytes() == *read.bytes) return kept;
  std::string error;
  std::optional<platform::Catalogue> catalogue;
  if (read.bytes)
    catalogue = platform::Catalogue::parse(std::move(*read.bytes), &error);
  else
    error = read.why().english;
  if (!catalogue) {
    std::string said = "dicepalace: the translations \"" + file.string() + "\" could not be read: " + error +
                       "; the texts stay Japanese\n";
    // The same file, bytes and message as the last failure are told only once.
    if (file == last.file && fingerprint == last.fingerprint && said == last.failure) return nullptr;
    std::fputs(said.c_str(), stderr);
    last = LastRead{file, {}, std::move(said), fingerprint};
    return nullptr;
  }
  auto shared = std::make_shared<const platform::Catalogue>(std::move(*catalogue));
  // Success clears the failure record, so a later failure of the same file is reported again.
  last = LastRead{file, shared, {}, 0};
  return shared;
}

namespace {

void switchTo(GameState& g, std::string_view language) {
  g.text.language = std::string(language);
  g.text.catalogue = loadCatalogue(g.platform.folder, language);
  // The caption is built after the catalogue is replaced, so tr uses the new one.
  g.platform.window.caption = std::string(tr(g, "window caption", platform::kCaption));
}

}  // namespace

void setLanguage(GameState& g, std::string_view language) {
  if (languageNumber(language) < 0) return;
  // Clears any pending request so a later applyAskedLanguage cannot undo this choice.
  g.text.askedLanguage.clear();
  switchTo(g, language);
}

void askLanguage(GameState& g, std::string_view language) {
  if (languageNumber(language) < 0) return;
  g.text.askedLanguage = std::string(language);
}

void applyAskedLanguage(GameState& g) {
  if (g.text.askedLanguage.empty()) return;
  // The request is taken out and cleared first, so it is applied at most once. Asking for the
  // current language does nothing.
  const std::string language = std::move(g.text.askedLanguage);
  g.text.askedLanguage.clear();
  if (language == g.text.language) return;
  switchTo(g, language);
  loadWordSheets(g);
}

std::string localPicture(const GameState& g, std::string_view gameName) {
  if (g.text.language == platform::kNativeLanguage) return std::string(gameName);
  // For language "en", "a.bmp" becomes "lang\en\a.bmp" when that file exists, and stays "a.bmp"
  // otherwise.
  std::string local = "lang\\" + g.text.language + "\\" + std::string(gameName);
  return g.platform.folder.exists(local) ? local : std::string(gameName);
}
