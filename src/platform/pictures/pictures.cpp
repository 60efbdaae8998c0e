// Picture files into surfaces.
#include "platform/pictures/pictures.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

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

  // Takes the file's bytes: the caller is done with them once the picture is decoded.
  void keep(std::string bytes, std::shared_ptr<const Surface> picture) {
    const std::size_t cost = costOf(bytes, *picture);
    if (cost > kBudget / 2) return;
    const std::size_t hash = std::hash<std::string>{}(bytes);
    const std::lock_guard lock(mutex_);
    kept_.push_front({hash, std::move(bytes), std::move(picture)});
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

// The picture in `bytes`, read from a file: from the cache, or decoded and kept there.
Picture decodedOrKept(std::string bytes) {
  if (std::shared_ptr<const Surface> kept = decodedPictures().find(bytes)) return {std::move(kept), {}};
  if (Message refused = checkPicture(bytes); !refused.empty()) return {nullptr, refused};
  auto decoded = std::make_shared<Surface>();
  if (std::string why = decodePng(bytes, *decoded); !why.empty())
    return {nullptr, {"the picture cannot be decoded (" + why + ")", "画像を展開できません（" + why + "）。"}};
  decodedPictures().keep(std::move(bytes), decoded);
  return {std::move(decoded), {}};
}

Picture readAndDecode(const std::filesystem::path& file) {
  // Read whole, never more than the largest picture can take.
  FileBytes read = readRegularFile(file, kLargestPictureFile);
  if (read.tooLarge)
    return {nullptr,
            {"the file is larger than any picture of the game can be", "ゲームの画像としては大きすぎるファイルです。"}};
  if (!read.bytes) return {nullptr, read.why()};
  return decodedOrKept(std::move(*read.bytes));
}

// Pictures the story will show next, decoded on a thread of its own into the cache. A
// picture asked for while it is being decoded there is waited for, never decoded twice.
class AheadDecoder {
 public:
  void add(std::vector<std::filesystem::path> files) {
    const std::lock_guard lock(mutex_);
    for (std::filesystem::path& f : files) {
      if (!asked_.insert(f).second) continue;
      queue_.push_back(std::move(f));
    }
    // A file asked for once is not queued again until the list has been forgotten; the
    // cache knows the pictures themselves.
    if (asked_.size() > kRemembered) asked_.clear();
    if (!queue_.empty() && !worker_.joinable())
      worker_ = std::jthread([this](const std::stop_token& stop) { work(stop); });
    ready_.notify_all();
  }

  // Waits while `file` is being decoded ahead; a queued file is taken out of the queue,
  // since the caller is about to decode it anyway.
  void awaitOrTake(const std::filesystem::path& file) {
    std::unique_lock lock(mutex_);
    std::erase(queue_, file);
    done_.wait(lock, [&] { return current_ != file; });
  }

  ~AheadDecoder() {
    if (!worker_.joinable()) return;
    {
      const std::lock_guard lock(mutex_);
      queue_.clear();
      worker_.request_stop();
    }
    ready_.notify_all();
    worker_.join();
  }

 private:
  static constexpr std::size_t kRemembered = 256;

  void work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    for (;;) {
      ready_.wait(lock, [&] { return stop.stop_requested() || !queue_.empty(); });
      if (stop.stop_requested()) return;
      current_ = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      // A failure is the asker's to report, when the story gets there.
      (void)readAndDecode(current_);
      lock.lock();
      current_.clear();
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_, done_;
  std::deque<std::filesystem::path> queue_;
  std::set<std::filesystem::path> asked_;
  std::filesystem::path current_;
  std::jthread worker_;
};

AheadDecoder& aheadDecoder() {
  // The cache outlives the decoder's thread, which keeps pictures in it.
  decodedPictures();
  static AheadDecoder decoder;
  return decoder;
}

}  // namespace

void decodeAhead(std::vector<std::filesystem::path> files) { aheadDecoder().add(std::move(files)); }

Picture sharedPicture(const std::filesystem::path& file) {
  aheadDecoder().awaitOrTake(file);
  return readAndDecode(file);
}

Message loadPicture(const std::filesystem::path& file, Surface& into) {
  Picture p = sharedPicture(file);
  if (!p.surface) return p.why;
  into.sharePixels(std::move(p.surface));
  return {};
}

}  // namespace platform
