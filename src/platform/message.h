// Words for the player: every failure the game shows is said in Japanese in its error box
// and in English on standard error.
#pragma once
#include <filesystem>
#include <string>

namespace platform {

struct Message {
  std::string english;
  std::string japanese;
  bool empty() const { return english.empty() && japanese.empty(); }
};

// A failure with a file: what could not be done, the file's real path, and why. The English
// is one line ("what: path: why"); the Japanese puts the path on a line of its own.
Message fileFailure(const Message& what, const std::filesystem::path& file, const Message& why);

// The text broken into lines of at most `columns` columns (a wide character such as a kana
// or kanji takes two), for an error box that does not wrap by itself. Lines break at
// spaces, after a slash, and between wide characters, or anywhere when nothing else fits.
std::string wrapForBox(const std::string& text, int columns);

// Why a system call failed, from its errno, in both languages.
Message systemReason(int error);

// A failure reported by the file layer as "path: the system's reason" (as GameFolder's
// writes and copies do): the path on a line of its own, the reason in both languages.
Message fileLayerFailure(const Message& what, const std::string& error);

}  // namespace platform
