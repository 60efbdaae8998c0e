// Picture files into surfaces.
#include "platform/pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/picture_check.h"

namespace platform {

Message loadPicture(const std::filesystem::path& file, Surface& into) {
  static std::once_flag once;
  // The image library is set up once, even when pictures are loaded from several threads.
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return systemReason(errno);
  // Read whole, never more than the largest picture can take.
  std::string bytes;
  char chunk[65536];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
    // The limit is checked before appending, so `bytes` never grows past kLargestPictureFile.
    if (bytes.size() + n > kLargestPictureFile) {
      std::fclose(f);
      return {"the file is larger than any picture of the game can be", "ゲームの画像としては大きすぎるファイルです。"};
    }
    bytes.append(chunk, n);
  }
  const bool readError = std::ferror(f);
  // errno is saved before fclose, which may change it.
  const int readErrno = errno;
  std::fclose(f);
  if (readError) return systemReason(readErrno);
  // The bytes are checked whole before any decoding.
  if (Message refused = checkPicture(bytes); !refused.empty()) return refused;

  // The memory view does not own `bytes`, which outlives it.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!loaded)
    return {std::string("the picture cannot be decoded (") + IMG_GetError() + ")",
            std::string("画像を展開できません（") + IMG_GetError() + "）。"};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb)
    return {std::string("the picture cannot be converted (") + SDL_GetError() + ")",
            std::string("画像を変換できません（") + SDL_GetError() + "）。"};
  // `into` is resized only after decoding and conversion succeed, so any earlier failure leaves it
  // as it was.
  into.resize(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are stepped by `pitch`, which may be wider than `w` pixels.
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    Pixel* dst = into.row(y);
    // The mask clears the top byte, keeping only the 24 colour bits.
    for (int x = 0; x < argb->w; ++x) dst[x] = src[x] & 0xFFFFFF;
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  into.touch();
  return {};
}

}  // namespace platform
