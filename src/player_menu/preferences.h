// The player's preferences (volumes, automatic advance), kept between runs in the config folder.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct Preferences {
  int musicVolume = 100;     // 0..100 in steps of 10
  int effectsVolume = 100;   // 0..100 in steps of 10
  int autoAdvance = 0;       // 0 off; 1, 2, 3: short, medium, long delay
  std::string language;      // "" the desktop's; else one of the game's languages ("ja", "en")
  int skipUnread = 0;        // 1: skipping goes past rows not read before too
  int skipAfterChoices = 0;  // 1: skipping turned on goes on after a choice (else it stops there)
  int quickBar = 0;          // 1: the quick bar always shows (else while the pointer is low)
  bool operator==(const Preferences&) const = default;
};

// The file in the config folder, beside window.conf.
inline constexpr const char* kPreferencesFile = "preferences.conf";
// A handful of short lines; anything longer is not ours.
inline constexpr std::size_t kPreferencesFileLimit = 4096;

// The text form: the line "dicepalace-preferences 1", then "key=value" lines (music-volume,
// effects-volume, auto-advance; skip-unread and skip-after-choices when on, and language when
// one is chosen); blank lines and lines starting with '#' are skipped.
// A key this build does not know is skipped (a newer build may add some); a known key that is missing keeps its
// default. Anything else is damage and refuses the whole file, saying why in `why` ("line 3: music-volume 105 is not 0
// to 100 in steps of 10"): a wrong or missing version line, a line without '=', a value that is not a whole number or
// out of its range, a known key given twice. A damaged file is never taken in part: what else it says may be damaged
// too.
std::optional<Preferences> parsePreferences(std::string_view text, std::string* why = nullptr);
// The text form of `p`, every key written.
std::string formatPreferences(const Preferences& p);

// The preferences in `configFolder`: the defaults, silently, when the file is missing; the
// defaults and one line naming the file and the failure when it cannot be read or is damaged,
// on standard error or, given `report`, there for the caller to tell or not. The file's bytes
// in the line are shown printable.
Preferences loadPreferences(const std::filesystem::path& configFolder, std::string* report = nullptr);
// The language the player chose at start-up: `asked` on the command line (kept in the
// preferences from now on), else the one kept there; "" for neither. A damaged file is told
// by the player's menu, which reads the preferences as it opens; it is told here instead only
// when `asked` replaces it first.
std::string chosenLanguage(const std::filesystem::path& configFolder, const std::string& asked);
// Makes the folder and replaces the file in one step (the old one survives a failure);
// false on failure.
bool savePreferences(const std::filesystem::path& configFolder, const Preferences& p);
