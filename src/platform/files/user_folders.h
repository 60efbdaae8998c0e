// The per-user folders (XDG) and where the files the game writes go.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/files.h"

namespace platform {

// Reads an environment variable; nothing when unset. Tests pass their own.
using Environment = std::function<std::optional<std::string>(const char* name)>;
// The process's own environment.
Environment processEnvironment();

// $XDG_DATA_HOME/dicepalace and $XDG_CONFIG_HOME/dicepalace, falling back to
// ~/.local/share/dicepalace and ~/.config/dicepalace when the variable is unset, empty or
// not an absolute path. Empty when there is no home either.
std::filesystem::path userDataFolder(const Environment& env);
std::filesystem::path userConfigFolder(const Environment& env);

// Where the one-copy lock may live, in the order it is tried (CopyLock): $XDG_RUNTIME_DIR
// when it is an absolute path to a folder of this user's that no one else may enter (mode
// 0700), then the config folder. Never a folder another user could write in; empty when
// there is neither.
std::vector<std::filesystem::path> userLockFolders(const Environment& env);

// Whether the game can keep its written files in the game folder `root`: a scratch file can
// be made and removed both in `root` and in its midi folder. Tries real writes (permission
// bits say nothing for root). Nothing it makes is left behind.
bool gameFilesWritable(const std::filesystem::path& root);

// The folder the running program is in (SDL's base path), else the current folder.
std::filesystem::path programFolder();

// The game's data for a program in `programFolder`: that folder when it holds a font folder
// (a build or a copied game folder), else the installed data folder when that does, else
// that folder again (its missing data is then named there).
std::filesystem::path gameDataFolder(const std::filesystem::path& programFolder);

// The game folder at `root`. While `writable`, every file lives there as it always has;
// otherwise the setting files and the temporary music copy live in `userData`.
GameFolder gameFolderFor(std::filesystem::path root, bool writable, std::filesystem::path userData);

}  // namespace platform
