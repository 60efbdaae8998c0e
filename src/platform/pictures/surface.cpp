// Pixel surfaces and the raster operations the game draws with.
#include "platform/pictures/surface.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace platform {

namespace {

// Buffers of an event picture's size and up get mappings of their own, whole huge pages
// placed on a huge page's boundary: a fresh picture is then a few faults instead of one per
// 4 KB page, and a fault is dear (on a virtual machine each is a trip to the host). Buffers
// are rounded up to whole huge pages; an 800 x 544 picture takes 2 MB for its 1.7 MB.
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kHugeBytes = std::size_t(1) << 20;

constexpr std::size_t wholeHugePages(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

Pixel* mapHugePages(std::size_t bytes) {
  const std::size_t length = wholeHugePages(bytes);
  // One huge page more than needed, so that a boundary lies within the slack; the slack is
  // given back on both sides.
  void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto* first = static_cast<char*>(mapped);
  const std::size_t lead = (kHugePage - reinterpret_cast<std::uintptr_t>(first) % kHugePage) % kHugePage;
  if (lead) ::munmap(first, lead);
  if (kHugePage - lead) ::munmap(first + lead + length, kHugePage - lead);
  ::madvise(first + lead, length, MADV_HUGEPAGE);
  return reinterpret_cast<Pixel*>(first + lead);
}

// Row kernels for blocks that do not overlap, eight pixels at a time in vector registers
// (the compiler's generic vectors: SSE on x86-64, NEON on ARM), which keeps the full-screen
// AND and XOR close to a plain copy. Unaligned rows are fine: loads and stores go through
// memcpy.
using Pixels4 = Pixel __attribute__((vector_size(16)));

// d[x] = op(a[x], b[x]) for x < w; `d` may be `a` itself (each group of eight is read
// before it is written).
template <typename Op>
inline void combineRow(Pixel* d, const Pixel* a, const Pixel* b, int w, Op op) {
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    Pixels4 a0, a1, b0, b1;
    std::memcpy(&a0, a + x, 16);
    std::memcpy(&a1, a + x + 4, 16);
    std::memcpy(&b0, b + x, 16);
    std::memcpy(&b1, b + x + 4, 16);
    a0 = op(a0, b0);
    a1 = op(a1, b1);
    std::memcpy(d + x, &a0, 16);
    std::memcpy(d + x + 4, &a1, 16);
  }
  for (; x < w; ++x) d[x] = op(a[x], b[x]);
}

constexpr auto kAnd = [](auto a, auto b) { return a & b; };

void andRow(Pixel* d, const Pixel* s, int w) { combineRow(d, d, s, w, kAnd); }
void xorRow(Pixel* d, const Pixel* s, int w) {
  combineRow(d, d, s, w, [](auto a, auto b) { return a ^ b; });
}

// Row kernels with one colour, eight pixels at a time for the same reason: the compiler
// leaves a plain loop (std::fill included) at one pixel per store.
void fillRow(Pixel* d, int w, Pixel c) {
  const Pixels4 v = {c, c, c, c};
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    std::memcpy(d + x, &v, 16);
    std::memcpy(d + x + 4, &v, 16);
  }
  for (; x < w; ++x) d[x] = c;
}

void andRowWith(Pixel* d, int w, Pixel c) {
  const Pixels4 v = {c, c, c, c};
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    Pixels4 d0, d1;
    std::memcpy(&d0, d + x, 16);
    std::memcpy(&d1, d + x + 4, 16);
    d0 &= v;
    d1 &= v;
    std::memcpy(d + x, &d0, 16);
    std::memcpy(d + x + 4, &d1, 16);
  }
  for (; x < w; ++x) d[x] &= c;
}

}  // namespace

PixelBuffer::PixelBuffer(std::size_t count) : size_(count) {
  if (count == 0) return;
  if (count * sizeof(Pixel) >= kHugeBytes) {
    data_ = mapHugePages(count * sizeof(Pixel));
    return;
  }
  data_ = static_cast<Pixel*>(std::calloc(count, sizeof(Pixel)));
  if (!data_) throw std::bad_alloc();
}

PixelBuffer::PixelBuffer(const PixelBuffer& other) : PixelBuffer(other.size_) {
  if (size_) std::memcpy(data_, other.data_, size_ * sizeof(Pixel));
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) {
  if (this != &other) *this = PixelBuffer(other);
  return *this;
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  return *this;
}

PixelBuffer::~PixelBuffer() {
  if (data_ && size_ * sizeof(Pixel) >= kHugeBytes)
    ::munmap(data_, wholeHugePages(size_ * sizeof(Pixel)));
  else
    std::free(data_);
}

Surface::Surface(std::string name, int width, int height) : name_(std::move(name)) { resize(width, height); }

void Surface::touch() {
  static std::atomic<std::uint64_t> stamps{0};
  generation_ = stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Surface::resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_ = PixelBuffer(std::size_t(width_) * height_);
  shared_.reset();
  touch();
}

void Surface::takePixels(Surface& other) {
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  pixels_ = std::exchange(other.pixels_, PixelBuffer());
  shared_ = std::exchange(other.shared_, nullptr);
  other.touch();
  touch();
}

void Surface::sharePixels(std::shared_ptr<const Surface> picture) {
  width_ = picture ? picture->width_ : 0;
  height_ = picture ? picture->height_ : 0;
  pixels_ = PixelBuffer();
  // A picture that itself still shows another's pixels passes on the one that owns them.
  if (picture && picture->shared_)
    shared_ = picture->shared_;
  else
    shared_ = std::move(picture);
  touch();
}

void Surface::ownPixels() {
  PixelBuffer own(shared_->pixels_);
  shared_.reset();
  pixels_ = std::move(own);
}

Pixel Surface::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return row(y)[x];
}

void Surface::show(bool on) {
  if (visible != on) {
    visible = on;
    touch();
  }
}

void bitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy, Rop rop) {
  // Clip against the source, then the destination, moving both origins together.
  if (sx < 0) {
    dx -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    dy -= sy;
    h += sy;
    sy = 0;
  }
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
  w = std::min({w, src.width() - sx, dst.width() - dx});
  h = std::min({h, src.height() - sy, dst.height() - dy});
  if (w <= 0 || h <= 0) return;

  const bool same = &dst == &src;
  // Walk rows bottom-up when copying downwards within one surface.
  const bool backwards = same && dy > sy;
  for (int i = 0; i < h; ++i) {
    const int r = backwards ? h - 1 - i : i;
    Pixel* d = dst.row(dy + r) + dx;
    const Pixel* s = src.row(sy + r) + sx;
    switch (rop) {
      case Rop::SrcCopy: std::memmove(d, s, std::size_t(w) * sizeof(Pixel)); break;
      case Rop::SrcAnd:
        if (!same || d + w <= s || s + w <= d) {
          andRow(d, s, w);
        } else if (d > s) {
          for (int x = w - 1; x >= 0; --x) d[x] &= s[x];
        } else {
          for (int x = 0; x < w; ++x) d[x] &= s[x];
        }
        break;
      case Rop::SrcInvert:
        if (!same || d + w <= s || s + w <= d) {
          xorRow(d, s, w);
        } else if (d > s) {
          for (int x = w - 1; x >= 0; --x) d[x] ^= s[x];
        } else {
          for (int x = 0; x < w; ++x) d[x] ^= s[x];
        }
        break;
    }
  }
  dst.touch();
}

void maskedCopy(Surface& dst, const Surface& src, const Surface& mask, int w, int h) {
  const bool sameSize = src.width() == dst.width() && mask.width() == dst.width() && src.height() == dst.height() &&
                        mask.height() == dst.height();
  if (!sameSize || &dst == &src || &dst == &mask) {
    bitBlt(dst, 0, 0, w, h, src, 0, 0, Rop::SrcCopy);
    bitBlt(dst, 0, 0, w, h, mask, 0, 0, Rop::SrcAnd);
    return;
  }
  w = std::min(w, dst.width());
  h = std::min(h, dst.height());
  if (w <= 0 || h <= 0) return;
  for (int y = 0; y < h; ++y) combineRow(dst.row(y), src.row(y), mask.row(y), w, kAnd);
  dst.touch();
}

void fillBox(Surface& s, int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, s.width() - 1);
  y2 = std::min(y2, s.height() - 1);
  if (x1 > x2 || y1 > y2) return;
  const Pixel c = s.penColor & 0xFFFFFF;
  for (int y = y1; y <= y2; ++y) {
    Pixel* p = s.row(y);
    switch (s.penMode) {
      case R2_MASKPEN: andRowWith(p + x1, x2 - x1 + 1, c); break;
      case R2_NOT:
        for (int x = x1; x <= x2; ++x) p[x] = ~p[x] & 0xFFFFFF;
        break;
      default:  // R2_COPYPEN and anything unknown
        fillRow(p + x1, x2 - x1 + 1, c);
        break;
    }
  }
  s.touch();
}

void clear(Surface& s) {
  for (int y = 0; y < s.height(); ++y) fillRow(s.row(y), s.width(), s.background);
  s.touch();
}

}  // namespace platform
