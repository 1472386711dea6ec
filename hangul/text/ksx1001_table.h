#pragma once
// Where Johab puts the KS X 1001 symbols (leads D9-DE) and hanja (leads
// E0-F9): 32 leads, each with the trails 31-7E and 91-FE. kKsChars holds
// the Unicode character of each code, 0 for none; tools/johabgen writes it.

#include <array>
#include <cstdint>

namespace vex {

inline constexpr int kKsLeads = 32, kKsTrails = 188, kKsCells = kKsLeads * kKsTrails;

constexpr unsigned KsLead(int index) {
  return index < 6 ? 0xD9 + unsigned(index) : 0xE0 + unsigned(index - 6);
}
constexpr unsigned KsTrail(int index) {
  return index < 78 ? 0x31 + unsigned(index) : 0x91 + unsigned(index - 78);
}

// The cell of a Johab pair, -1 outside the table.
constexpr int KsCell(unsigned lead, unsigned trail) {
  const int l = lead >= 0xD9 && lead <= 0xDE   ? int(lead - 0xD9)
                : lead >= 0xE0 && lead <= 0xF9 ? int(lead - 0xE0 + 6)
                                               : -1;
  const int t = trail >= 0x31 && trail <= 0x7E   ? int(trail - 0x31)
                : trail >= 0x91 && trail <= 0xFE ? int(trail - 0x91 + 78)
                                                 : -1;
  return l < 0 || t < 0 ? -1 : l * kKsTrails + t;
}

extern const std::array<uint16_t, kKsCells> kKsChars;

}  // namespace vex
