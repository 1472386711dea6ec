#include "platform/base/key_codes.h"

#include <cctype>

namespace vex {

namespace key {
uint8_t AltScan(char letter) {
  // PC scan codes of the letter keys, by position.
  static constexpr uint8_t kScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  int c = std::toupper(static_cast<unsigned char>(letter));
  return c >= 'A' && c <= 'Z' ? kScan[c - 'A'] : 0;
}
}  // namespace key

}  // namespace vex
