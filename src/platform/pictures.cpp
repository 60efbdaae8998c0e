// Picture files into surfaces.
#include "platform/pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

namespace platform {

std::string loadPicture(const std::filesystem::path& file, Surface& into) {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return file.string() + ": cannot open (" + SDL_GetError() + ")";
  // IMG_Load_RW looks at the content to decide the format.
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) return file.string() + ": not a picture this game can read (" + IMG_GetError() + ")";
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return file.string() + ": cannot convert (" + SDL_GetError() + ")";
  into.resize(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    Pixel* dst = into.row(y);
    for (int x = 0; x < argb->w; ++x) dst[x] = src[x] & 0xFFFFFF;
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  into.touch();
  return {};
}

}  // namespace platform
