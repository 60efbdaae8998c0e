/*
 * Picks the player's language from the desktop's environment, in gettext's order. The first set
 * locale variable decides whether any language is asked for at all. Then each entry of LANGUAGE is
 * tried, then the locale's own language, then the first non-native one the game has. `variable`
 * lets the caller supply the values, so no environment is read here.
 */
#include "platform/language/locale.h"

#include <algorithm>

namespace platform {

std::string languageOf(std::string_view locale) {
  // Cuts at the first territory, codeset or modifier mark, so "de@euro" gives "de". With none of
  // these marks, npos keeps the whole string.
  const std::size_t end = locale.find_first_of("_.@");
  std::string out(locale.substr(0, end));
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

namespace {

bool isPlainC(std::string_view locale) {
  return locale.empty() || locale == "POSIX" || locale == "C" || locale.starts_with("C.") || locale.starts_with("C@");
}

bool has(std::span<const std::string_view> available, std::string_view language) {
  return language == kNativeLanguage || std::find(available.begin(), available.end(), language) != available.end();
}

}  // namespace

std::string desktopLanguage(const std::function<std::string(const char*)>& variable,
                            std::span<const std::string_view> available) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = variable(name);
    if (!locale.empty()) break;
  }
  // The locale is checked before LANGUAGE is read, so LANGUAGE=fr with LANG=C still yields the
  // native language.
  if (isPlainC(locale)) return std::string(kNativeLanguage);
  std::string_view preferences;
  const std::string languageVariable = variable("LANGUAGE");
  // `preferences` views into `languageVariable`, which must live as long as the loop does.
  preferences = languageVariable;
  while (!preferences.empty()) {
    const std::size_t colon = preferences.find(':');
    // An empty entry, as in "fr::de", gives an empty language and is skipped.
    std::string wanted = languageOf(preferences.substr(0, colon));
    if (!wanted.empty() && has(available, wanted)) return wanted;
    if (colon == std::string_view::npos) break;
    preferences.remove_prefix(colon + 1);
  }
  std::string own = languageOf(locale);
  if (has(available, own)) return own;
  for (std::string_view l : available)
    if (l != kNativeLanguage) return std::string(l);
  return std::string(kNativeLanguage);
}

}  // namespace platform
