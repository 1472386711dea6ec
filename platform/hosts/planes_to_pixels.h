#pragma once
// The screen's four bit planes turned into the window's 32-bit pixels
// through the palette: the one step every shown frame pays for, so it has a
// vector path for the machines that can run it beside the portable one.

#include <cstdint>

#include "platform/base/palette16.h"
#include "platform/hosts/window_frame.h"
#include "platform/screen/screen.h"

namespace vex {

// The 8 colour indexes of one plane byte group, one per byte of the result.
uint64_t PlanesToIndexes(uint8_t p0, uint8_t p1, uint8_t p2, uint8_t p3);
// All 640 x 480 colour indexes of the planes.
void PlanesToIndexBuffer(const Screen& screen, uint8_t* out);
// Colour indexes to 32-bit pixels through the palette (scaled 0-63 to 0-255).
void IndexesToPixels(const uint8_t* indexes, const Palette16& palette, uint32_t* out);
// The planes straight to 32-bit pixels through the palette (the same result
// as the two steps above, in one pass).
void PlanesToPixels(const Screen& screen, const Palette16& palette, uint32_t* out);
// The same for the given rows only; the other rows of `out` stay.
void PlanesRowsToPixels(const Screen& screen, const Palette16& palette, const ChangedRows& rows,
                        uint32_t* out);

// The ways of converting rows that this build has; PlanesRowsToPixels takes
// the fastest the machine can run, and tests take each in turn (a path the
// machine lacks gives the portable path's result).
enum class PixelsPath { Portable, Avx2 };
bool PixelsPathAvailable(PixelsPath path);
void PlanesRowsToPixelsVia(PixelsPath path, const Screen& screen, const Palette16& palette,
                           const ChangedRows& rows, uint32_t* out);

}  // namespace vex
