// The per-user folders (XDG) and where the files the game writes go.
#pragma once
#include <chrono>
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

// Asks the desktop where one of its folders is, by xdg-user-dir's name for it ("PICTURES"):
// the answer as given, without its line end; empty when there is none. Tests pass their own.
using DesktopFolderLookup = std::function<std::string(const char* kind)>;

// Runs `program KIND` (a name is looked for on PATH) without a shell, its input and errors on
// /dev/null, in a process group of its own. What it prints is taken if it exits with 0 within
// `timeout` having printed at most 4 KiB; a program that takes longer or says more is killed
// (its whole group) and gives nothing, and so does one that cannot be started or fails. The
// game waits for it: at most `timeout`.
DesktopFolderLookup desktopFolderProgram(std::string program = "xdg-user-dir",
                                         std::chrono::milliseconds timeout = std::chrono::seconds(1));

// The desktop's pictures folder: $XDG_PICTURES_DIR when it is an absolute path; else what
// `lookup` answers for "PICTURES" when that is one line holding an absolute path other than
// the home folder (xdg-user-dir's answer when no pictures folder is set); else
// $HOME/Pictures. Empty when $HOME is no absolute path either. May run a program (see
// desktopFolderProgram): ask when a picture is to be saved, not on every frame.
std::filesystem::path userPicturesFolder(const Environment& env,
                                         const DesktopFolderLookup& lookup = desktopFolderProgram());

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
