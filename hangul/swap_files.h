#pragma once
// The files behind ScreenSwap. Each run names its own: a hidden name in the
// game folder that holds the program and its process number, so two
// programs (or two runs) in one folder never read or delete each other's
// screens, and no 8.3 listing ever shows them.
//
//   .vex-map-1234.swap11   plane 1, depth 1 of the map editor with pid 1234
//   .vex-conv-1234.swap3   the converter's one set has no depth
//
// The contents are memory images of one plane (see docs/formats.md).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "hangul/han_lib.h"
#include "platform/screen/screen.h"

namespace vex {

using PlaneBytes = std::array<uint8_t, kPlaneBytes>;

// depth 0 means "no depth in the name" (the converter's fixed set).
std::string SwapFileName(std::string_view tag, int pid, int plane, int depth);

// The owner's process number of a swap file name, 0 if it is none.
int SwapFileOwner(std::string_view file_name);

std::vector<uint8_t> EncodeSwapImage(const PlaneBytes& plane);
// A memory image of exactly one plane and nothing after it, or an error
// code; `plane` is changed only when the file is exactly that.
[[nodiscard]] int DecodeSwapImage(const std::vector<uint8_t>& bytes, PlaneBytes& plane);

// Reads one swap file of the game folder: a regular file (never through a
// link) of at most one plane's image. 0 or an error code.
[[nodiscard]] int ReadSwapFile(const std::filesystem::path& file, PlaneBytes& plane);

// At exit: every swap file of this run.
void RemoveOwnSwapFiles(HanLib& han);
// At start-up: swap files of any program whose owner no longer runs. Files
// of a live process, ours included, are left alone. Returns how many went.
int RemoveStaleSwapFiles(const std::filesystem::path& game_dir);

}  // namespace vex
