// Build tool: writes a drawn picture (PNG) again, losslessly, with the row filters the game's
// decoder undoes fastest.
//
//   pngrepack <in.png> <out>
//
// The SVG renderer's writer lets libpng pick any filter per row, and most rows of a drawn
// picture then take Paeth, whose every byte waits for the one before it: undoing it was two
// thirds of decoding an event picture. Rows filtered by None or Up only are undone sixteen
// bytes at a time, and an event picture decodes in 40 % of the time; at the highest
// compression the files come out a little smaller than before. The pixels are the same; the
// output is written beside its place and renamed over it.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

bool fail(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "pngrepack: %s: %s\n", file.c_str(), why.c_str());
  return false;
}

bool write(const std::string& file, const png_image& image, const std::vector<unsigned char>& pixels) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return fail(file, "cannot be written");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return fail(file, "cannot be written");
  }
  const bool colour = image.format & PNG_FORMAT_FLAG_COLOR, alpha = image.format & PNG_FORMAT_FLAG_ALPHA;
  const int type = colour ? (alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB)
                          : (alpha ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_GRAY);
  png_init_io(png, out);
  png_set_IHDR(png, info, image.width, image.height, 8, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_UP);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  const std::size_t stride = PNG_IMAGE_ROW_STRIDE(image);
  for (png_uint_32 y = 0; y < image.height; ++y) png_write_row(png, pixels.data() + stride * y);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(out) == 0 || fail(file, "cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: pngrepack <in.png> <out>\n", stderr);
    return 2;
  }
  const std::string in = argv[1], out = argv[2];
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, in.c_str())) {
    fail(in, image.message);
    png_image_free(&image);
    return 1;
  }
  // Eight bits a sample, the channels it has (a colour map is spelled out).
  const bool colour = image.format & PNG_FORMAT_FLAG_COLOR, alpha = image.format & PNG_FORMAT_FLAG_ALPHA;
  image.format = colour ? (alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB) : (alpha ? PNG_FORMAT_GA : PNG_FORMAT_GRAY);
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    fail(in, image.message);
    png_image_free(&image);
    return 1;
  }
  const std::string part = out + ".part";
  if (!write(part, image, pixels)) return 1;
  std::error_code e;
  std::filesystem::rename(part, out, e);
  if (e) return fail(out, e.message()), 1;
  return 0;
}
