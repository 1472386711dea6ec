// Icon sheets as grids of hex digits, one a pixel, and palettes as numbers.

#include "cli/show.h"
#include "icon_editor/core/icon_file.h"
#include "icon_editor/core/palette_file.h"

namespace vex::cli {
namespace {

char Hex(int colour) { return "0123456789ABCDEF"[colour & 15]; }

std::string IconGrid(const IconSheet& sheet, int k) {
  std::string out = "icon " + std::to_string(k) + "\n";
  for (int v = 0; v < kIconSize; ++v) {
    for (int u = 0; u < kIconSize; ++u) out += Hex(sheet.At(IconLeft(k) + u, IconTop(k) + v));
    out += '\n';
  }
  return out;
}

// The sheet at real size: icon columns and rows divided by blanks, the
// margin column and row last.
std::string SheetGrid(const IconSheet& sheet) {
  std::string out = "sheet 113 x 49 (7 x 3 icons of 16 x 16, then the margin column and row)\n";
  for (int y = 0; y < kSheetHeight; ++y) {
    if (y > 0 && y % kIconSize == 0) out += '\n';
    for (int x = 0; x < kSheetWidth; ++x) {
      if (x > 0 && x % kIconSize == 0) out += ' ';
      out += Hex(sheet.At(x, y));
    }
    out += '\n';
  }
  return out;
}

}  // namespace

Shown ShowIconSheet(const Bytes& bytes, int icon) {
  IconRead read = DecodeIconFile(bytes);
  if (!read.ok()) return {"", "does not read as an icon sheet (" + std::string(IconFaultName(read.fault)) + ")"};
  if (icon < 0 || icon > kIconCount) return {"", "an icon number is 1 to 21"};
  return {icon ? IconGrid(read.sheet, icon) : SheetGrid(read.sheet), ""};
}

Shown ShowPalette(const Bytes& bytes) {
  PaletteRead read = DecodePaletteFile(bytes);
  if (!read.ok()) return {"", "does not read as a palette (96 bytes of values 0-63)"};
  std::string out = "colour  red green blue (0-63)\n";
  for (int k = 0; k < 16; ++k) {
    const Rgb6& c = read.palette[size_t(k)];
    char line[64];
    std::snprintf(line, sizeof line, "%6d %4d %5d %4d\n", k, c.r, c.g, c.b);
    out += line;
  }
  return {out, ""};
}

}  // namespace vex::cli
