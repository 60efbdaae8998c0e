// Picture files into surfaces.
#include "platform/pictures/pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/files/files.h"
#include "platform/pictures/picture_check.h"

namespace platform {

namespace {

// The picture's pixels as 0x00RRGGBB into `into`, already of its size. A palette picture (the
// glyph sheet is one) is looked up here, as SDL converts only direct colour formats.
bool convertInto(const SDL_Surface& from, Surface& into) {
  const SDL_Palette* palette = from.format->palette;
  if (from.format->format == SDL_PIXELFORMAT_INDEX8 && palette) {
    Pixel colours[256] = {};
    for (int i = 0; i < std::min(palette->ncolors, 256); ++i)
      colours[i] = rgb(palette->colors[i].r, palette->colors[i].g, palette->colors[i].b);
    for (int y = 0; y < from.h; ++y) {
      const Uint8* src = static_cast<const Uint8*>(from.pixels) + y * from.pitch;
      Pixel* dst = into.row(y);
      for (int x = 0; x < from.w; ++x) dst[x] = colours[src[x]];
    }
    return true;
  }
  if (SDL_ConvertPixels(from.w, from.h, from.format->format, from.pixels, from.pitch, SDL_PIXELFORMAT_XRGB8888,
                        into.row(0), from.w * int(sizeof(Pixel))) != 0)
    return false;
  for (int y = 0; y < from.h; ++y) {
    Pixel* row = into.row(y);
    for (int x = 0; x < from.w; ++x) row[x] &= 0xFFFFFF;
  }
  return true;
}

}  // namespace

Message loadPicture(const std::filesystem::path& file, Surface& into) {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
  // Read whole, never more than the largest picture can take.
  const FileBytes read = readRegularFile(file, kLargestPictureFile);
  if (read.tooLarge)
    return {"the file is larger than any picture of the game can be", "ゲームの画像としては大きすぎるファイルです。"};
  if (!read.bytes) return read.why();
  const std::string& bytes = *read.bytes;
  if (Message refused = checkPicture(bytes); !refused.empty()) return refused;

  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!loaded)
    return {std::string("the picture cannot be decoded (") + IMG_GetError() + ")",
            std::string("画像を展開できません（") + IMG_GetError() + "）。"};
  // Converted straight into the sheet: no second full-size copy on the way.
  Surface converted;
  converted.resize(loaded->w, loaded->h);
  SDL_LockSurface(loaded);
  const bool done = convertInto(*loaded, converted);
  SDL_UnlockSurface(loaded);
  SDL_FreeSurface(loaded);
  if (!done)
    return {std::string("the picture cannot be converted (") + SDL_GetError() + ")",
            std::string("画像を変換できません（") + SDL_GetError() + "）。"};
  into.takePixels(converted);
  into.touch();
  return {};
}

}  // namespace platform
