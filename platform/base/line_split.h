#pragma once
// SplitLineFile's forms: portable, and SIMD chosen at run time (the build
// targets plain x86-64). Named so that tests can hold each to the portable.

#include <string_view>
#include <vector>

namespace vex {

enum class LineScanPath { Portable, Sse2, Avx2 };
bool LineScanPathAvailable(LineScanPath path);
std::vector<std::string_view> SplitLineFileVia(LineScanPath path, std::string_view bytes);

}  // namespace vex
