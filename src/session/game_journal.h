// The journal of this game: the setting files it carries, read from text or from a file.
#pragma once
#include <filesystem>
#include <string_view>

#include "platform/journal/journal.h"

// The setting files a journal carries: what the game folder held of them at start-up.
inline constexpr const char* kJournalFiles[] = {"Speed.", "fontcfg.txt"};

// Reads a journal of this game: platform::parseJournal with the setting files it may carry.
platform::Journal parseGameJournal(std::string_view text);
// The same from a file (a regular file of at most Journal::kLargestText bytes); the error
// names the file.
platform::Journal readJournalFile(const std::filesystem::path& file);
