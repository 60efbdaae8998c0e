// The player's language, as the desktop's locale gives it.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The game's own language; its texts need no catalogue.
inline constexpr std::string_view kNativeLanguage = "ja";

// The language the desktop asks for, read as gettext reads it: the locale is the first set
// of LC_ALL, LC_MESSAGES and LANG; none, C, POSIX (and their variants such as C.UTF-8) mean
// the game's own language; otherwise LANGUAGE, a colon-separated list of preferences, is
// consulted before the locale's own language. The first of those the game has (`available`,
// the native one always) is chosen; a desktop in a language the game lacks gets the first
// of `available` that is not the native one, or the native one when there is none.
// `variable` gives an environment variable's value (empty when unset).
std::string desktopLanguage(const std::function<std::string(const char*)>& variable,
                            std::span<const std::string_view> available);

// The language part of a locale or LANGUAGE entry: "en_US.UTF-8" → "en", "pt_BR" → "pt".
std::string languageOf(std::string_view locale);

}  // namespace platform
