#pragma once
// Icon sheets as PNG pictures: the 21 icons as a 112 x 48 palette PNG, and
// any PNG of 112 x 48 (or 113 x 49, margins included) back into a sheet.

#include <string>
#include <vector>

#include "icon_editor/core/icon_file.h"
#include "interop/png_codec.h"
#include "platform/base/palette16.h"

namespace vex {

inline constexpr int kSheetPngWidth = kIconsAcross * kIconSize;  // 112
inline constexpr int kSheetPngHeight = kIconsDown * kIconSize;   // 48

std::vector<uint8_t> SheetPng(const IconSheet& sheet, const Palette16& palette);

struct SheetImport {
  IconSheet sheet;
  std::string error;  // empty when it worked
  int remapped = 0;     // pixels moved to their nearest palette colour
  int transparent = 0;  // of them, transparent pixels made colour 0
  bool ok() const { return error.empty(); }
};
// A pixel's colour must be one of the palette's (compared at the palette's
// 0-63 precision), else it is refused with its position, unless `remap`.
// A sheet has no transparency: with `remap` a transparent pixel (alpha
// below half) whose colour is not the palette's becomes colour 0; without,
// it is refused as transparent.
// A palette PNG's index is taken as it is when its colour is that entry's,
// so palettes with two equal colours come back exactly. `margins` gives the
// margin column and row of a 112 x 48 picture (an existing sheet's).
SheetImport SheetFromPng(const PngPicture& picture, const Palette16& palette, bool remap,
                         const IconSheet& margins);

}  // namespace vex
