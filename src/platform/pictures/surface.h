// Pixel surfaces and the raster operations the game draws with.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Pixels are 0x00RRGGBB.
using Pixel = std::uint32_t;
constexpr Pixel rgb(int r, int g, int b) { return (Pixel(r & 255) << 16) | (Pixel(g & 255) << 8) | Pixel(b & 255); }

// Block-transfer raster operations.
enum class Rop { SrcCopy, SrcAnd, SrcInvert };

// Pen mixes for filled boxes, with the original platform's numbers.
enum PenMode : int { R2_NOT = 6, R2_MASKPEN = 9, R2_COPYPEN = 13 };

// Zeroed pixel storage from calloc: a large image comes as fresh zero pages from the system,
// which cost nothing until first drawn on; zeroing them by hand would touch every page of
// every surface and sheet during start-up.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  explicit PixelBuffer(std::size_t count);
  PixelBuffer(const PixelBuffer& other);
  PixelBuffer& operator=(const PixelBuffer& other);
  PixelBuffer(PixelBuffer&& other) noexcept;
  PixelBuffer& operator=(PixelBuffer&& other) noexcept;
  ~PixelBuffer();

  Pixel* data() { return data_; }
  const Pixel* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  Pixel* data_ = nullptr;
  std::size_t size_ = 0;
};

// A rectangular image with a pen. Coordinates are pixels of the drawing area, origin top-left.
// Overlays also carry a place in the window and a 2-pixel sunken frame outside the drawing
// area; they are shown and hidden whole.
class Surface {
 public:
  Surface() = default;
  Surface(std::string name, int width, int height);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Replaces the image with a black one of the new size (a sheet takes its picture's size).
  void resize(int width, int height);
  // Takes the image (size and pixels) of `other`, which is left empty; this surface keeps its
  // name, place and pen.
  void takePixels(Surface& other);
  // Shows `picture`'s image without copying it: the pixels are read where they lie until
  // the first write through this surface, which makes them its own. A sheet that is only
  // drawn from never pays for a copy.
  void sharePixels(std::shared_ptr<const Surface> picture);

  Pixel* row(int y) {
    if (shared_) ownPixels();
    return pixels_.data() + std::size_t(y) * width_;
  }
  const Pixel* row(int y) const { return (shared_ ? shared_->pixels_ : pixels_).data() + std::size_t(y) * width_; }
  // Out-of-range reads give 0; for tests and captures, not for drawing loops.
  Pixel at(int x, int y) const;

  // Where an overlay (or the one-glyph surface) sits in the window: the outer top-left corner.
  int left = 0, top = 0;
  bool framed = false;   // overlays: 2-pixel sunken frame around the drawing area
  bool visible = false;  // overlays: shown above the window's layer
  int penMode = R2_COPYPEN;
  Pixel penColor = 0;
  Pixel background = 0;  // what clear() fills with

  // Shows or hides the surface as an overlay of the window.
  void show(bool on);
  // Stamped on every change of pixels or visibility, from one count for all surfaces, so an
  // unchanged stamp means the same pixels; the host redraws only when it moves.
  std::uint64_t generation() const { return generation_; }
  void touch();

 private:
  std::string name_;
  int width_ = 0, height_ = 0;
  PixelBuffer pixels_;
  std::shared_ptr<const Surface> shared_;  // whose pixels these are until the first write
  std::uint64_t generation_ = 0;

  void ownPixels();
};

// Copies a w x h block from src (sx, sy) to dst (dx, dy) with a raster operation. The block
// is clipped against both surfaces; nothing outside either is read or written. Copying a
// surface onto itself is allowed (overlapping rows are handled as by memmove).
void bitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy, Rop rop);

// dst = src AND mask from the origin over all three surfaces, in one pass: the same as a
// SrcCopy block transfer of src onto dst followed by a SrcAnd of mask, each of `w` x `h`
// from (0, 0). Surfaces of different sizes take those two transfers.
void maskedCopy(Surface& dst, const Surface& src, const Surface& mask, int w, int h);

// Fills the box with corners (x1, y1) and (x2, y2), both inclusive, with the surface's pen
// colour under its pen mode: R2_COPYPEN replaces, R2_MASKPEN ANDs, R2_NOT inverts (colour
// ignored). Clipped to the surface.
void fillBox(Surface& s, int x1, int y1, int x2, int y2);

// Fills the whole drawing area with the background colour.
void clear(Surface& s);

}  // namespace platform
