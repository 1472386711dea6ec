/*
 * Turns a sheet into file bytes and back, and cuts icons out of it. Writing goes from
 * EncodeIconFile to the Dos layer; reading goes from the Dos layer to DecodeIconFile, which checks
 * header and size before DecodeRows takes any pixels. EncodeRows and DecodeRows share one byte
 * layout and must change together. A failed read comes back as an IconRead with its fault set and
 * its sheet still all 0.
 */
#include "icon_editor/core/icon_file.h"

namespace vex {

namespace {

constexpr int kHeaderBytes = 7;
constexpr int kBlockHeader = 4;  // width and height words

// Low byte first: 0x80 followed by 0x0B reads as 0x0B80 = 2944. The caller must know that at + 1
// is within the vector.
int Word(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

void PutWord(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = uint8_t(v & 0xFF);
  b[at + 1] = uint8_t((v >> 8) & 0xFF);
}

// Rows of four plane rows, leftmost pixel in bit 7, into `out` at `at`.
void EncodeRows(const IconSheet& sheet, std::vector<uint8_t>& out, size_t at) {
  // Bits are only ORed in, so the target bytes must start as 0. Pixel x = 112 lands in byte 112 /
  // 8 = 14 of its plane row with mask 0x80.
  for (int y = 0; y < kSheetHeight; ++y)
    for (int plane = 0; plane < 4; ++plane)
      for (int x = 0; x < kSheetWidth; ++x)
        if ((sheet.At(x, y) >> plane) & 1)
          out[at + size_t(y * kIconRowBytes + plane * kIconPlaneRowBytes + x / 8)] |=
              uint8_t(0x80 >> (x % 8));
}

void DecodeRows(const std::vector<uint8_t>& in, size_t at, IconSheet& sheet) {
  for (int y = 0; y < kSheetHeight; ++y)
    for (int x = 0; x < kSheetWidth; ++x) {
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        uint8_t byte = in[at + size_t(y * kIconRowBytes + plane * kIconPlaneRowBytes + x / 8)];
        if (byte & (0x80 >> (x % 8))) colour |= 1 << plane;
      }
      sheet.Set(x, y, colour);
    }
}

}  // namespace

Icon CutIcon(const IconSheet& sheet, int k) {
  Icon icon;
  const int left = IconLeft(k), top = IconTop(k);
  // The largest left is 96 and the largest top is 32, so the cut ends at column 111 and row 47 and
  // never takes a margin pixel.
  for (int v = 0; v < kIconSize; ++v)
    for (int u = 0; u < kIconSize; ++u)
      icon.pixels[size_t(v * kIconSize + u)] = uint8_t(sheet.At(left + u, top + v));
  return icon;
}

std::array<Icon, kIconCount> CutIcons(const IconSheet& sheet) {
  std::array<Icon, kIconCount> icons;
  for (int k = 1; k <= kIconCount; ++k) icons[size_t(k - 1)] = CutIcon(sheet, k);
  return icons;
}

std::vector<uint8_t> SheetImageBlock(const IconSheet& sheet) {
  std::vector<uint8_t> block(kIconDataLength, 0);
  PutWord(block, 0, kSheetWidth);
  PutWord(block, 2, kSheetHeight);
  EncodeRows(sheet, block, kBlockHeader);
  return block;
}

std::string_view IconFaultName(IconFault fault) {
  switch (fault) {
    case IconFault::kNone: return "no fault";
    case IconFault::kMissing: return "file not found";
    case IconFault::kUnreadable: return "file cannot be read";
    case IconFault::kShort: return "file is shorter than its header says";
    case IconFault::kSignature: return "not an icon file (bad signature)";
    case IconFault::kDataLength: return "not an icon file (bad data length)";
    case IconFault::kWidth: return "not an icon file (bad width)";
    case IconFault::kHeight: return "not an icon file (bad height)";
  }
  return "unknown fault";
}

std::vector<uint8_t> EncodeIconFile(const IconSheet& sheet) {
  std::vector<uint8_t> bytes(kIconFileSize, 0);
  bytes[0] = 0xFD;
  PutWord(bytes, 5, kIconDataLength);
  PutWord(bytes, 7, kSheetWidth);
  PutWord(bytes, 9, kSheetHeight);
  EncodeRows(sheet, bytes, kHeaderBytes + kBlockHeader);
  return bytes;
}

IconRead DecodeIconFile(const std::vector<uint8_t>& bytes) {
  IconRead r;
  if (bytes.empty()) {
    r.fault = IconFault::kMissing;
    return r;
  }
  // The signature is tested before the size, so a one-byte file with another first byte is
  // reported as kSignature, not kShort.
  if (bytes[0] != 0xFD) {
    r.fault = IconFault::kSignature;
    return r;
  }
  if (bytes.size() < size_t(kHeaderBytes)) {
    r.fault = IconFault::kShort;
    return r;
  }
  // The header's length is checked before anything is taken, so a length
  // beyond the readers' load buffer is never read into it.
  const int length = Word(bytes, 5);
  if (length != kIconDataLength) {
    r.fault = IconFault::kDataLength;
    return r;
  }
  // This must come before the width and height reads and DecodeRows, which index the vector
  // without bounds checks.
  if (bytes.size() < size_t(kIconFileSize)) {
    r.fault = IconFault::kShort;
    return r;
  }
  if (Word(bytes, 7) != kSheetWidth) {
    r.fault = IconFault::kWidth;
    return r;
  }
  if (Word(bytes, 9) != kSheetHeight) {
    r.fault = IconFault::kHeight;
    return r;
  }
  DecodeRows(bytes, kHeaderBytes + kBlockHeader, r.sheet);
  return r;
}

IconRead ReadIconFile(Dos& dos, std::string_view file_name) {
  auto bytes = dos.ReadAll(file_name);
  if (!bytes.ok()) {
    IconRead r;
    r.dos_error = bytes.error;
    // A missing path counts as a missing file; other errors become kUnreadable, with the exact
    // code kept in dos_error.
    r.fault = bytes.error == dos_error::kFileNotFound || bytes.error == dos_error::kPathNotFound
                  ? IconFault::kMissing
                  : IconFault::kUnreadable;
    return r;
  }
  return DecodeIconFile(bytes.value);
}

int WriteIconFile(Dos& dos, std::string_view file_name, const IconSheet& sheet) {
  return dos.WriteAll(file_name, EncodeIconFile(sheet));
}

}  // namespace vex
