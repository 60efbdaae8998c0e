// Picture files into surfaces.
#include "platform/pictures/pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

// Pictures already decoded, by their file's bytes: a picture shown again (the stage, a face the
// story cuts back to) is shared instead of decoded again. Keyed by content, so a file changed
// in place is a new picture. Bounded: the least recently used go first past the budget.
class DecodedPictures {
 public:
  std::shared_ptr<const Surface> find(const std::string& bytes) {
    const std::lock_guard lock(mutex_);
    const std::size_t hash = std::hash<std::string>{}(bytes);
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
      if (it->hash != hash || it->bytes != bytes) continue;
      kept_.splice(kept_.begin(), kept_, it);
      return kept_.front().picture;
    }
    return nullptr;
  }

  void keep(const std::string& bytes, std::shared_ptr<const Surface> picture) {
    const std::size_t cost = costOf(bytes, *picture);
    if (cost > kBudget / 2) return;
    const std::lock_guard lock(mutex_);
    kept_.push_front({std::hash<std::string>{}(bytes), bytes, std::move(picture)});
    used_ += cost;
    while (used_ > kBudget) {
      used_ -= costOf(kept_.back().bytes, *kept_.back().picture);
      kept_.pop_back();
    }
  }

 private:
  // The sheets and every picture of a play-through of the story: a saved game's load
  // replays it all again and decodes nothing twice (four times as fast as without).
  static constexpr std::size_t kBudget = std::size_t(96) << 20;
  static std::size_t costOf(const std::string& bytes, const Surface& s) {
    return bytes.size() + std::size_t(s.width()) * std::size_t(s.height()) * sizeof(Pixel);
  }
  struct Entry {
    std::size_t hash;
    std::string bytes;
    std::shared_ptr<const Surface> picture;
  };
  std::mutex mutex_;
  std::list<Entry> kept_;
  std::size_t used_ = 0;
};

DecodedPictures& decodedPictures() {
  static DecodedPictures pictures;
  return pictures;
}

}  // namespace

Picture sharedPicture(const std::filesystem::path& file) {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
  // Read whole, never more than the largest picture can take.
  const FileBytes read = readRegularFile(file, kLargestPictureFile);
  if (read.tooLarge)
    return {nullptr,
            {"the file is larger than any picture of the game can be", "ゲームの画像としては大きすぎるファイルです。"}};
  if (!read.bytes) return {nullptr, read.why()};
  const std::string& bytes = *read.bytes;
  if (std::shared_ptr<const Surface> kept = decodedPictures().find(bytes)) return {std::move(kept), {}};
  if (Message refused = checkPicture(bytes); !refused.empty()) return {nullptr, refused};

  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!loaded)
    return {nullptr,
            {std::string("the picture cannot be decoded (") + IMG_GetError() + ")",
             std::string("画像を展開できません（") + IMG_GetError() + "）。"}};
  auto converted = std::make_shared<Surface>();
  converted->resize(loaded->w, loaded->h);
  SDL_LockSurface(loaded);
  const bool done = convertInto(*loaded, *converted);
  SDL_UnlockSurface(loaded);
  SDL_FreeSurface(loaded);
  if (!done)
    return {nullptr,
            {std::string("the picture cannot be converted (") + SDL_GetError() + ")",
             std::string("画像を変換できません（") + SDL_GetError() + "）。"}};
  decodedPictures().keep(bytes, converted);
  return {std::move(converted), {}};
}

Message loadPicture(const std::filesystem::path& file, Surface& into) {
  const Picture p = sharedPicture(file);
  if (!p.surface) return p.why;
  Surface copy;
  copy.resize(p.surface->width(), p.surface->height());
  bitBlt(copy, 0, 0, copy.width(), copy.height(), *p.surface, 0, 0, Rop::SrcCopy);
  into.takePixels(copy);
  into.touch();
  return {};
}

}  // namespace platform
