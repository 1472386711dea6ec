#include "hangul/name_refusal.h"

#include <algorithm>

#include "hangul/text/johab.h"
#include "platform/base/files.h"

namespace vex {
namespace {

// A message box holds 34 bytes; an 8.3 name fits in 12, and a longer typed
// text is cut there, never inside a two-byte character.
std::string ShownName(std::string_view typed) {
  constexpr size_t kShown = 12;
  std::string out;
  for (size_t i = 0; i < typed.size();) {
    const size_t width = static_cast<unsigned char>(typed[i]) >= 0x80 ? 2 : 1;
    if (out.size() + width > kShown) return out + "~";
    out += typed.substr(i, width);
    i += width;
  }
  return out;
}

std::string_view Reason(std::string_view typed, std::string_view base) {
  if (typed.find_first_of("/\\:") != std::string_view::npos || typed.find("..") != std::string_view::npos)
    return "폴더는 지정할 수 없어요"_j;
  if (std::any_of(typed.begin(), typed.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
    return "파일명은 영문으로 써요"_j;
  if (base.empty()) return "파일명이 비었어요"_j;
  return "8.3 파일명이 아니에요"_j;
}

}  // namespace

std::string NameRefusal(std::string_view typed, std::string_view base, std::string_view extension) {
  if (IsPlainFileName(std::string(base) + std::string(extension))) return {};
  return ShownName(typed) + ": " + std::string(Reason(typed, base));
}

}  // namespace vex
