#pragma once
// Why a file name the author typed cannot be used, in words. The decision is
// the file layer's one rule (IsPlainFileName); this only tells the author
// which part of the typed text broke it.

#include <string>
#include <string_view>

namespace vex {

// "" when base + extension is a plain name in the game folder; otherwise a
// Johab message naming the typed text, short enough for a message box.
std::string NameRefusal(std::string_view typed, std::string_view base, std::string_view extension);

}  // namespace vex
