// Picture files: what a file must look like before the decoder sees it.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/message.h"

namespace platform {

constexpr int kLargestPictureSide = 4096;
// The largest picture file read at all: a 4096 x 4096 picture of noise, stored.
constexpr std::uintmax_t kLargestPictureFile = std::uintmax_t(72) << 20;

// Checks a picture file's bytes: the game's pictures are PNG, whatever their name says. The
// header must give a width and a height of 1 to 4096 and a valid pixel format, every chunk
// must lie within the file up to the closing one, and the compressed picture data must be
// large enough for the pixels the header announces, so that the decoder never waits for
// bytes that are not there or fills memory for a picture that is not there. Returns why
// the file is refused, empty when it may be decoded. Safe on any bytes.
Message checkPicture(std::string_view bytes);

}  // namespace platform
