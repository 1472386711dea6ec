#pragma once
// Icon sheets and their files (NAME.ICN).
//
// A sheet is 113 x 49 colour indexes: 21 icons of 16 x 16 pixels, 7 across
// and 3 down, plus a margin column (x = 112) and a margin row (y = 48) that
// belong to no icon but are stored and loaded with the rest.
//
// The file is a 7-byte memory-image header (FD, segment, offset, data
// length 2944) followed by one screen image block: width 113, height 49,
// then 49 rows of four 15-byte plane rows. 2951 bytes in all.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/files.h"

namespace vex {

inline constexpr int kSheetWidth = 113;
inline constexpr int kSheetHeight = 49;
inline constexpr int kIconSize = 16;
inline constexpr int kIconsAcross = 7;
inline constexpr int kIconsDown = 3;
inline constexpr int kIconCount = kIconsAcross * kIconsDown;  // 21

inline constexpr int kIconPlaneRowBytes = (kSheetWidth + 7) / 8;             // 15
inline constexpr int kIconRowBytes = 4 * kIconPlaneRowBytes;                 // 60
inline constexpr int kIconDataLength = 4 + kIconRowBytes * kSheetHeight;    // 2944
inline constexpr int kIconFileSize = 7 + kIconDataLength;                    // 2951
// The load buffer of every reader: 2001 16-bit words.
inline constexpr int kIconLoadBuffer = 4002;

// The whole sheet; pixel (x, y) with x 0..112, y 0..48.
struct IconSheet {
  std::array<uint8_t, kSheetWidth * kSheetHeight> pixels{};

  int At(int x, int y) const { return pixels[size_t(y * kSheetWidth + x)]; }
  void Set(int x, int y, int colour) { pixels[size_t(y * kSheetWidth + x)] = uint8_t(colour & 15); }
  friend bool operator==(const IconSheet&, const IconSheet&) = default;
};

// One 16 x 16 icon; pixel (u, v) at [v * 16 + u].
struct Icon {
  std::array<uint8_t, kIconSize * kIconSize> pixels{};
  int At(int u, int v) const { return pixels[size_t(v * kIconSize + u)]; }
  friend bool operator==(const Icon&, const Icon&) = default;
};

// Top-left sheet pixel of icon k (1..21).
inline int IconLeft(int k) { return kIconSize * ((k - 1) % kIconsAcross); }
inline int IconTop(int k) { return kIconSize * ((k - 1) / kIconsAcross); }

// Icon k (1..21) cut out of the sheet.
Icon CutIcon(const IconSheet& sheet, int k);
// Icons 1..21 in icon-number order: [0] is icon 1.
std::array<Icon, kIconCount> CutIcons(const IconSheet& sheet);

// The image block (width, height, rows) as the screen's capture gives it:
// 2944 bytes. Put on the screen it shows the sheet at real size.
std::vector<uint8_t> SheetImageBlock(const IconSheet& sheet);

// Why a sheet could not be read.
enum class IconFault {
  kNone,
  kMissing,       // no such file (or an empty one)
  kUnreadable,    // the host refused to read it
  kShort,         // fewer bytes than the header says
  kSignature,     // first byte is not FD
  kDataLength,    // data length is not 2944
  kWidth,         // image width is not 113
  kHeight,        // image height is not 49
};

// A plain-ASCII description, for logs and the text screen.
std::string_view IconFaultName(IconFault fault);

struct IconRead {
  IconSheet sheet;
  IconFault fault = IconFault::kNone;
  int dos_error = dos_error::kNone;  // the file layer's code when it failed
  bool ok() const { return fault == IconFault::kNone; }
};

// The 2951 bytes of a sheet. Segment and offset are written as 0.
std::vector<uint8_t> EncodeIconFile(const IconSheet& sheet);
// Checks and decodes a whole file's bytes. Bytes after the image are ignored.
[[nodiscard]] IconRead DecodeIconFile(const std::vector<uint8_t>& bytes);

// Reads the named file (a DOS name with its extension). On failure the
// returned sheet is all 0 and must not be used.
[[nodiscard]] IconRead ReadIconFile(Dos& dos, std::string_view file_name);
// Writes the named file atomically: on failure the old file stays as it was.
// Returns 0 or a DOS error code.
[[nodiscard]] int WriteIconFile(Dos& dos, std::string_view file_name, const IconSheet& sheet);

}  // namespace vex
