// The player's preferences: their file's text form, read back and written.
#include "player_menu/preferences.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/text_codec.h"
#include "view/words.h"

namespace {

constexpr std::string_view kVersionWord = "dicepalace-preferences";
constexpr int kVersion = 1;

// A numeric key: its name in the file, the Preferences member it fills through a pointer to
// member, and its range; a value is taken only when it lies in 0..largest and is a multiple of
// step.
struct Key {
  std::string_view name;
  int Preferences::*field;
  int largest, step;
  bool writtenWhenOff = true;  // else written only when not 0, as files before it was known
};

// The language is a word, not a number: one of the game's languages.
constexpr std::string_view kLanguageKey = "language";

// formatPreferences writes the keys in this order. parsePreferences finds a key by a linear
// search, and its index here is also its index into seen. For example, music-volume=70 passes (0
// to 100, and 70 % 10 == 0), but 75 is refused.
constexpr Key kKeys[] = {
    {"music-volume", &Preferences::musicVolume, 100, 10},
    {"effects-volume", &Preferences::effectsVolume, 100, 10},
    {"auto-advance", &Preferences::autoAdvance, 3, 1},
    {"skip-unread", &Preferences::skipUnread, 1, 1, false},
    {"skip-after-choices", &Preferences::skipAfterChoices, 1, 1, false},
    {"quick-bar", &Preferences::quickBar, 1, 1, false},
};

// Only spaces and tabs are stripped, so other whitespace stays part of a name or a value.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// from_chars takes a leading '-' but not '+' or blanks, and the whole text must be used, so "7x"
// fails. A number too large for int gives an error and so nullopt.
std::optional<int> wholeNumber(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Returns nullopt so a caller can write "return refuse(...)". The line number counts from 1.
std::optional<Preferences> refuse(std::string* why, std::size_t line, const std::string& what) {
  if (why) *why = "line " + std::to_string(line) + ": " + what;
  return std::nullopt;
}

}  // namespace

std::optional<Preferences> parsePreferences(std::string_view text, std::string* why) {
  const std::vector<std::string> lines = platform::splitLines(text);
  if (lines.empty()) return refuse(why, 1, "empty, no version line");
  const std::string_view first = trimmed(lines[0]);
  // The min keeps substr inside a first line shorter than the word; there rest is empty and the
  // prefix test below fails.
  const std::string_view rest = first.substr(std::min(first.size(), kVersionWord.size()));
  // Only a space may follow the word, so "dicepalace-preferences1" is refused here instead of
  // being read as version "1".
  if (first.substr(0, kVersionWord.size()) != kVersionWord || (!rest.empty() && rest.front() != ' '))
    return refuse(why, 1, "not a preferences file (it does not start with \"dicepalace-preferences\")");
  const std::string_view version = trimmed(rest);
  // Compared as text: "01" or "1.0" is refused.
  if (version != std::to_string(kVersion))
    return refuse(
        why, 1,
        "version \"" + platform::printable(version) + "\", this build reads version " + std::to_string(kVersion));

  // Starts from the defaults, so every key the file leaves out keeps its default.
  Preferences p;
  bool seen[std::size(kKeys)] = {};
  bool languageSeen = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t number = i + 1;
    const std::string_view line = trimmed(lines[i]);
    // A comment is a line whose first character after trimming is '#'.
    if (line.empty() || line.front() == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return refuse(why, number, "no '=' in \"" + platform::printable(line) + "\"");
    const std::string_view name = trimmed(line.substr(0, eq));
    const std::string_view value = trimmed(line.substr(eq + 1));
    // The language is checked before kKeys because its value is a word, not a number.
    if (name == kLanguageKey) {
      if (languageSeen) return refuse(why, number, "language given twice");
      languageSeen = true;
      if (view::languageNumber(value) < 0)
        return refuse(why, number, "language \"" + platform::printable(value) + "\" is not one of the game's");
      p.language = std::string(value);
      continue;
    }
    std::size_t k = 0;
    while (k < std::size(kKeys) && kKeys[k].name != name) ++k;
    // An unknown key is skipped without a duplicate check.
    if (k == std::size(kKeys)) continue;
    const Key& key = kKeys[k];
    // The duplicate test comes before the value test, so a second occurrence is refused even when
    // both values are good.
    if (seen[k]) return refuse(why, number, std::string(name) + " given twice");
    seen[k] = true;
    const std::optional<int> v = wholeNumber(value);
    if (!v)
      return refuse(why, number, std::string(name) + " \"" + platform::printable(value) + "\" is not a whole number");
    if (*v < 0 || *v > key.largest || *v % key.step != 0)
      return refuse(why, number,
                    std::string(name) + " " + std::to_string(*v) + " is out of range (0 to " +
                        std::to_string(key.largest) + (key.step > 1 ? " in steps of " + std::to_string(key.step) : "") +
                        ")");
    p.*key.field = *v;
  }
  return p;
}

std::string formatPreferences(const Preferences& p) {
  std::string out = std::string(kVersionWord) + " " + std::to_string(kVersion) + "\n";
  // A key with writtenWhenOff false is left out when it is 0; parsing then keeps its default of 0,
  // which gives the same value back.
  for (const Key& key : kKeys)
    if (key.writtenWhenOff || p.*key.field != 0)
      out += std::string(key.name) + "=" + std::to_string(p.*key.field) + "\n";
  if (!p.language.empty()) out += std::string(kLanguageKey) + "=" + p.language + "\n";
  return out;
}

Preferences loadPreferences(const std::filesystem::path& configFolder, std::string* report) {
  // No folder: the defaults, with nothing read and nothing reported.
  if (configFolder.empty()) return {};
  const std::filesystem::path file = configFolder / kPreferencesFile;
  const platform::FileBytes read = platform::readRegularFile(file, kPreferencesFileLimit);
  std::string why;
  if (!read.bytes) {
    // No file yet: the first run, or the player never changed a thing.
    if (read.error == ENOENT) return {};
    why = read.why().english;
  } else if (std::optional<Preferences> p = parsePreferences(*read.bytes, &why)) {
    return *p;
  }
  const std::string said = "dicepalace: " + file.string() + ": " + why + "; using the defaults\n";
  // Given report, the line goes there instead of to standard error, never to both.
  if (report)
    *report = said;
  else
    std::fputs(said.c_str(), stderr);
  return {};
}

std::string chosenLanguage(const std::filesystem::path& configFolder, const std::string& asked) {
  std::string damage;
  Preferences prefs = loadPreferences(configFolder, &damage);
  // The file is saved only when asked is set and differs from the kept language.
  if (!asked.empty() && asked != prefs.language) {
    prefs.language = asked;
    // When the save fails, the damage text is not printed here, and the file stays as it was for
    // the menu to read.
    if (savePreferences(configFolder, prefs))
      std::fputs(damage.c_str(), stderr);  // the file is replaced: the menu will never see the damage
    else
      std::fprintf(stderr, "dicepalace: %s: the language could not be kept\n",
                   (configFolder / kPreferencesFile).c_str());
  }
  // Returns asked when it was given, even when it could not be kept; otherwise the file's
  // language, or "" after a failure.
  return prefs.language;
}

bool savePreferences(const std::filesystem::path& configFolder, const Preferences& p) {
  if (configFolder.empty()) return false;
  std::error_code ec;
  // The error from create_directories is ignored; a folder that cannot be made shows up as a
  // failed write.
  std::filesystem::create_directories(configFolder, ec);
  return platform::GameFolder(configFolder).writeBytesAtomically(kPreferencesFile, formatPreferences(p)).empty();
}
