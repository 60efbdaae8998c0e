// Fuzz target: picture files through the whole loader: read, our header checks, the real
// decoder and the conversion into a surface.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/pictures/picture_check.h"
#include "platform/pictures/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = "/tmp/dicepalace-picture-fuzz-" + std::to_string(::getpid());
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  platform::Surface s;
  const platform::Message why = platform::loadPicture(file, s);
  if (why.empty() && (s.width() < 1 || s.height() < 1 || s.width() > platform::kLargestPictureSide ||
                      s.height() > platform::kLargestPictureSide))
    __builtin_trap();
  if (why.english.empty() != why.japanese.empty()) __builtin_trap();
  return 0;
}
