// What the benchmarks share: a scratch folder removed afterwards, and the real sound device
// path without a sound card.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace bench_support {

// A temporary folder under the system's, named after `prefix`, removed with everything in it.
struct ScratchFolder {
  explicit ScratchFolder(const char* prefix = "dicepalace-bench") {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::filesystem::path path;
};

// SDL's disk driver writing to nowhere: the device runs at a sound card's pace.
inline void useDiskAudio() {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
}

}  // namespace bench_support
