// Text encodings: UTF-8 inside the program, CP932 in the game's files. One implementation for
// the game, the build's tools and the tests.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Text inside the program is UTF-8; files in the Japanese ANSI code page are CP932 (iconv's
// name; strict SHIFT_JIS maps "～" and friends wrongly). Invalid bytes never throw: they
// decode to U+FFFD, and characters CP932 cannot hold encode as "?".
std::string cp932ToUtf8(std::string_view bytes);
std::string utf8ToCp932(std::string_view text);

// The same conversions for checking what CP932 holds: nothing when any part does not convert.
std::optional<std::string> cp932ToUtf8Exact(std::string_view bytes);
std::optional<std::string> utf8ToCp932Exact(std::string_view text);

// The CP932 bytes of the JIS X 0208 cell (row, cell), both counted from 1.
std::string jisToCp932(int row, int cell);

// Splits UTF-8 text into code points (one "character" of the game's texts each). Bytes
// that are not valid UTF-8 come out one per entry.
std::vector<std::string> splitCodePoints(std::string_view text);

// The code points of UTF-8 text; bytes that do not form a valid sequence (overlong forms and
// surrogates included) are skipped.
std::u32string decodeUtf8(std::string_view s);

// Bytes from a file made safe to show in a one-line message: printable ASCII and valid UTF-8
// stand as they are; control characters (C0, DEL, C1), NUL and bytes that are not valid
// UTF-8 become "\xNN", one per byte.
std::string printable(std::string_view bytes);

// The UTF-8 form of one code point.
std::string encodeUtf8(char32_t cp);

}  // namespace platform
