#include "interop/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace vex {
namespace {

// Pictures beyond this are no sheet or map of ours; refusing them early
// keeps a hostile header from asking for gigabytes.
constexpr png_uint_32 kMaxSide = 4096;
// Far above any palette or transparency chunk, far below a hostile length.
constexpr png_alloc_size_t kMaxChunkBytes = 1 << 20;
constexpr png_uint_32 kMaxExtraChunks = 64;

// Just a pointer and a position, with no destructor, so it may be a local of DecodeInto although a
// jump can skip its end.
struct Reader {
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  // png_error does not return, so the copy below never runs past the end of the bytes.
  if (r->at + count > r->bytes->size()) png_error(png, "the file ends inside the picture");
  std::memcpy(out, r->bytes->data() + r->at, count);
  r->at += count;
}

void WriteBytes(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

// The output is a vector in memory, so there is nothing to flush.
void Flush(png_structp) {}

// libpng requires that an error handler never returns. The message is copied first, because the
// jump abandons the frames that raised it.
void OnError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// libpng leaves by longjmp: every buffer belongs to the caller of
// DecodeInto, so that none is skipped over on the way out.
void ReadRows(png_structp png, png_infop info, int height, size_t row_bytes, std::vector<uint8_t>& pixels,
              std::vector<png_bytep>& rows) {
  // Sized before the row pointers are taken: a later resize could move the buffer and leave them
  // dangling.
  pixels.resize(row_bytes * size_t(height));
  rows.resize(size_t(height));
  for (int y = 0; y < height; ++y) rows[size_t(y)] = pixels.data() + row_bytes * size_t(y);
  png_read_image(png, rows.data());
  // Reads the chunks after the pixels too, so a file cut off behind its picture data is still
  // refused.
  png_read_end(png, info);
}

bool DecodeInto(png_structp png, png_infop info, const std::vector<uint8_t>& bytes, PngPicture& out,
                std::vector<png_bytep>& rows) {
  Reader reader{&bytes};
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &reader, ReadBytes);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  // A chunk's length is read before its bytes: without these a 41-byte
  // file declaring a 2 GB text chunk has libpng allocate 2 GB. The texts,
  // suggested palettes and other extras are never used, so they are
  // skipped unread; what is still read is held to a size a picture of
  // ours needs, and so is the number of extras kept.
  static constexpr png_byte kUnused[] = {'t', 'E', 'X', 't', 0, 'z', 'T', 'X', 't', 0, 'i', 'T', 'X', 't', 0,
                                         's', 'P', 'L', 'T', 0, 'e', 'X', 'I', 'f', 0, 'i', 'C', 'C', 'P', 0};
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnused, int(sizeof kUnused / 5));
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_chunk_cache_max(png, kMaxExtraChunks);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, type = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
  out.width = int(w);
  out.height = int(h);
  png_set_interlace_handling(png);
  if (type == PNG_COLOR_TYPE_PALETTE) {
    png_colorp plte = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &plte, &count);
    for (int k = 0; k < count; ++k) out.palette.push_back({plte[k].red, plte[k].green, plte[k].blue});
    png_set_packing(png);
    png_read_update_info(png, info);
    ReadRows(png, info, out.height, size_t(w), out.indexes, rows);
    out.rgba.resize(out.indexes.size() * 4);
    for (size_t k = 0; k < out.indexes.size(); ++k) {
      uint8_t i = out.indexes[k];
      if (i >= out.palette.size()) png_error(png, "a pixel's palette index is beyond the palette");
      std::memcpy(&out.rgba[k * 4], out.palette[i].data(), 3);
      out.rgba[k * 4 + 3] = 255;
    }
    return true;
  }
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  ReadRows(png, info, out.height, size_t(w) * 4, out.rgba, rows);
  return true;
}

}  // namespace

std::optional<PngPicture> DecodePng(const std::vector<uint8_t>& bytes, std::string& error) {
  // The length is tested first because the signature check reads 8 bytes.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    error = "not a PNG file";
    return std::nullopt;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
  if (!png) {
    error = "out of memory";
    return std::nullopt;
  }
  png_infop info = png_create_info_struct(png);
  PngPicture out;
  std::vector<png_bytep> rows;
  // If info could not be created, DecodeInto is skipped and the cleanup below still runs.
  bool ok = info && DecodeInto(png, info, bytes, out, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    // Covers failures that reach this point without a message, such as a missing info struct.
    if (error.empty()) error = "unreadable PNG";
    return std::nullopt;
  }
  return out;
}

namespace {

// `pixels` holds `channels` bytes a pixel: 1 for a palette PNG (with
// `plte`), 4 for RGBA.
bool EncodeInto(png_structp png, png_infop info, int width, int height, const std::vector<uint8_t>& pixels,
                int channels, const std::vector<png_color>& plte, std::vector<uint8_t>& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, WriteBytes, Flush);
  // Always 8 bits a sample, even for 16 colours, so a row of indexes can be passed on as it is.
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
               channels == 1 ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (channels == 1) png_set_PLTE(png, info, plte.data(), int(plte.size()));
  png_write_info(png, info);
  const size_t row_bytes = size_t(width) * size_t(channels);
  // Nothing checks the length of pixels: the caller must supply at least width * height * channels
  // bytes.
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(pixels.data() + size_t(y) * row_bytes));
  png_write_end(png, info);
  return true;
}

std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& pixels, int channels,
                            const std::vector<png_color>& plte) {
  std::vector<uint8_t> out;
  out.reserve(pixels.size() + 1024);
  std::string error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
  // If the write struct could not be made, info stays null too; the && then skips the encoding,
  // and the destroy call accepts null structs.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = info && EncodeInto(png, info, width, height, pixels, channels, plte, out);
  png_destroy_write_struct(&png, &info);
  // A failure midway leaves part of a file in out. Clearing it makes an empty vector the sign of
  // failure, and callers get no message with it.
  if (!ok) out.clear();
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeIndexedPng(int width, int height, const std::vector<uint8_t>& indexes,
                                      const std::vector<Rgb8>& palette) {
  std::vector<png_color> plte;
  for (const Rgb8& c : palette) plte.push_back({c[0], c[1], c[2]});
  return Encode(width, height, indexes, 1, plte);
}

std::vector<uint8_t> EncodeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba) {
  return Encode(width, height, rgba, 4, {});
}

}  // namespace vex
