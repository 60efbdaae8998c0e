// Saved games: the journal up to the moment of saving and what the load list shows of it, one
// file per slot in the saves folder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/user_folders.h"
#include "platform/journal/journal.h"
#include "platform/pictures/surface.h"

// A game is restored by replaying its journal; the rest is for the load list and the check
// that the replay came out where the save was made.
struct SaveFile {
  static constexpr int kVersion = 1;
  // A quarter of the 731 x 544 picture each side, rounded down.
  static constexpr int kThumbnailWidth = 183, kThumbnailHeight = 136;
  static constexpr std::size_t kLongestCaption = 200;  // bytes of UTF-8
  // The last second of the year 9999: later is a clock gone wrong or damage.
  static constexpr std::int64_t kLatestSavedAt = 253402300799;

  std::int64_t savedAt = 0;       // seconds since 1970, UTC; shown in local time
  std::string caption;            // the dialogue row it was on (UTF-8, markup codes removed) or the screen's name
  std::uint64_t fingerprint = 0;  // of the game's state when saved; a load that replays to another refuses
  std::int64_t tick = 0;          // game-timer ticks played, 0..Journal::kLatestTick
  platform::Surface thumbnail;    // kThumbnailWidth x kThumbnailHeight, 0x00RRGGBB
  std::string journal;            // the journal's text form, not read here
};

// The header's bound: its fixed lines, a caption of escapes only, and a thumbnail of single
// pixels ("rrggbb " each).
inline constexpr std::size_t kLargestSaveHeader =
    4096 + 4 * SaveFile::kLongestCaption +
    std::size_t(SaveFile::kThumbnailHeight) * (std::size_t(SaveFile::kThumbnailWidth) * 7 + 2);
inline constexpr std::size_t kLargestSaveFile = platform::Journal::kLargestText + kLargestSaveHeader;

// Reads a save's text form (docs/saves.md). Refuses anything malformed, with the line and
// the failure in `why` ("line 6: thumbnail 200 x 100, not 183 x 136"): a wrong version, a
// header line missing, out of order or out of range, a caption that is too long, badly
// escaped or not UTF-8, a thumbnail of another size or with a row too short or too long, a
// journal past Journal::kLargestText. The journal is handed on as it stands: the caller
// reads it with the game's journal reader. Nothing is allocated past the text's own size
// and the thumbnail's fixed one.
std::optional<SaveFile> parseSave(std::string_view text, std::string* why = nullptr);
// The text form of `s`. It is written as it stands; writeSave refuses what parseSave would.
std::string formatSave(const SaveFile& s);

// `text` cut to at most kLongestCaption bytes at a character's start, for a caption.
std::string clipCaption(std::string_view text);

// The saves folder, "saves" where the game writes the player's other files: inside the game
// folder when it takes them, else in the per-user data folder laid over it.
std::filesystem::path savesFolder(const platform::GameFolder& folder);
// The same decided from scratch, as the SDL host decides where those files go:
// $XDG_DATA_HOME/dicepalace/saves, or saves/ in `gameRoot` while `gameFilesWritable`.
std::filesystem::path savesFolder(const platform::Environment& env, const std::filesystem::path& gameRoot,
                                  bool gameFilesWritable);

// The slots in the load list's order: the automatic save on quitting, the quick save (F5),
// then 1 to 9.
inline constexpr const char* kSaveSlots[] = {"auto", "quick", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
// The slot's file name ("auto.save", "quick.save", "slot1.save" ...), empty for a name that is
// no slot.
std::string saveFileName(std::string_view slot);

// A slot as the load list shows it: a save, an error, or neither when the slot is empty.
struct SlotEntry {
  std::string slot;
  std::optional<SaveFile> save;
  std::string error;  // "slot 3 (/home/u/.local/share/dicepalace/saves/slot3.save): line 4: ..."
};

// One slot's file read (a regular file of at most kLargestSaveFile bytes) and parsed.
SlotEntry readSlot(const std::filesystem::path& folder, std::string_view slot);
// Every slot in the order of kSaveSlots, each read on its own: a damaged one stops no other.
// The saves come without their journals, which only a load needs.
std::vector<SlotEntry> listSaves(const std::filesystem::path& folder);
// A slot's save as a load needs it: its journal read and checked against the save, or why it
// cannot load (naming the file), or nothing at all in the slot.
struct SaveToLoad {
  std::optional<platform::Journal> journal;
  std::uint64_t fingerprint = 0;
  std::string why;
  bool empty = false;
};
// Reads the slot's save and its journal, and refuses a save whose tick is not where its
// journal ends: one that says otherwise is damaged, and would replay to its end before the
// check at the end could tell. Safe to call off the window's thread.
SaveToLoad readSaveToLoad(const std::filesystem::path& folder, const std::string& slot);
// Makes the folder and replaces the slot's file in one step: the old save survives any
// failure. Refuses, writing nothing, a save parseSave would refuse. "" or the error.
std::string writeSave(const std::filesystem::path& folder, std::string_view slot, const SaveFile& s);
// Removes the slot's file; an empty slot is no error. "" or the error.
std::string deleteSave(const std::filesystem::path& folder, std::string_view slot);
