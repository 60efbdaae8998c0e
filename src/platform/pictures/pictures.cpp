// Picture files into surfaces.
#include "platform/pictures/pictures.h"

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "platform/files/files.h"
#include "platform/pictures/picture_check.h"
#include "platform/pictures/png_decoder.h"

namespace platform {

namespace {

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
  // Read whole, never more than the largest picture can take.
  const FileBytes read = readRegularFile(file, kLargestPictureFile);
  if (read.tooLarge)
    return {nullptr,
            {"the file is larger than any picture of the game can be", "ゲームの画像としては大きすぎるファイルです。"}};
  if (!read.bytes) return {nullptr, read.why()};
  const std::string& bytes = *read.bytes;
  if (std::shared_ptr<const Surface> kept = decodedPictures().find(bytes)) return {std::move(kept), {}};
  if (Message refused = checkPicture(bytes); !refused.empty()) return {nullptr, refused};

  auto decoded = std::make_shared<Surface>();
  if (std::string why = decodePng(bytes, *decoded); !why.empty())
    return {nullptr, {"the picture cannot be decoded (" + why + ")", "画像を展開できません（" + why + "）。"}};
  decodedPictures().keep(bytes, decoded);
  return {std::move(decoded), {}};
}

Message loadPicture(const std::filesystem::path& file, Surface& into) {
  Picture p = sharedPicture(file);
  if (!p.surface) return p.why;
  into.sharePixels(std::move(p.surface));
  return {};
}

}  // namespace platform
