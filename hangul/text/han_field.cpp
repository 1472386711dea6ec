/*
 * Applies one automaton result to the field's text and reports the outcome as a FieldChange.
 * Enter, Esc, extended keys and Backspace are matched first, so what reaches the length check is
 * text to append. The text changes only on Esc, an erase or an append.
 */
#include "hangul/text/han_field.h"

#include <algorithm>

#include "hangul/text/hangul_automaton.h"
#include "platform/base/key_codes.h"

namespace vex {
namespace {

FieldChange Exit(int key_code) { return {FieldChange::Kind::Exit, ExitKey(key_code), 0}; }

FieldChange Erase(std::string& text, size_t bytes) {
  if (text.empty()) return {};
  // Two Backspace bytes on a one-byte text erase 1 and report back = 1.
  const size_t n = std::min(bytes, text.size());
  text.resize(text.size() - n);
  return {FieldChange::Kind::Erase, ExitKey::None, int(n)};
}

}  // namespace

FieldChange ApplyResult(HanInputState& st, std::string& text, const std::string& result,
                        int max_length) {
  if (result.empty()) return {};
  if (result == key::Byte(key::kEnter)) return Exit(key::kEnter);
  if (result == key::Byte(key::kEsc)) {
    text = key::Byte(key::kEsc);
    return Exit(key::kEsc);
  }
  if (key::IsExt(result)) {
    switch (key::ScanOf(result)) {
      case key::kLeft: case key::kRight: case key::kUp: case key::kDown:
        return Exit(key::ScanOf(result));
      default:
        return {};  // Home, Del, function keys: ignored
    }
  }
  const std::string one_back = key::Byte(key::kBackspace);
  // The automaton has already dropped the character's width entry, so only the text shrinks here.
  if (result == one_back) return Erase(text, 1);
  if (result == one_back + one_back) return Erase(text, 2);
  // The limit counts bytes: with 2 of 3 used, a two-byte syllable is refused.
  if (result[0] == '\0' || text.size() + result.size() > size_t(std::max(max_length, 0))) {
    // Not kept, so it is no character of the field either.
    if (result[0] != '\0') ForgetLastWidth(st);
    return {};
  }
  text += result;
  return {FieldChange::Kind::Append, ExitKey::None, 0};
}

}  // namespace vex
