/*
 * Finds a bar by its one-based kind; zero must stop before indexing.
 */
#include "hangul/key_bars.h"

namespace vex {

std::optional<KeyBarTexts> KeyBarTable(const KitSettings& kit, int kind) {
  if (kind < 1 || size_t(kind) > kit.key_bars.size()) return std::nullopt;
  return kit.key_bars[size_t(kind - 1)];
}

}  // namespace vex
