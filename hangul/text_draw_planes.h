#pragma once
// Opaque text written into all four planes in one pass over its glyph bits.

#include <cstddef>
#include <cstdint>

#include "platform/screen/screen.h"

namespace vex {

// Per plane, the byte written is (glyph & keep) ^ flip: the glyph bits,
// their inverse, all clear or all set, by the bits of the two colours.
struct OpaqueMasks {
  uint8_t keep[4], flip[4];
};
OpaqueMasks OpaqueMasksFor(int foreground, int background);

// Writes n glyph bytes at byte `at` of every plane; the caller keeps
// at + n within the plane.
void WriteOpaqueRun(Screen& screen, size_t at, const uint8_t* glyph, size_t n, const OpaqueMasks& masks);

}  // namespace vex
