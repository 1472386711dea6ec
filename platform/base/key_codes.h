#pragma once
// Keys as the programs see them: "" nothing, one byte for a character key,
// or byte 0 followed by the scan code for an extended key.

#include <cstdint>
#include <string>

namespace vex {

namespace key {
inline constexpr uint8_t kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32;
// Ctrl+letter gives the letter's place in the alphabet (Ctrl+A 1 ... Ctrl+Z 26).
inline constexpr uint8_t kCtrlC = 3, kCtrlF = 6, kCtrlT = 20, kCtrlV = 22, kCtrlX = 24, kCtrlY = 25,
                         kCtrlZ = 26;
inline constexpr uint8_t kCtrlL = 12, kCtrlR = 18;
// Extended scan codes.
inline constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71,
                         kEnd = 79, kPgUp = 73, kPgDn = 81, kIns = 82, kDel = 83,
                         kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64,
                         kF7 = 65, kF8 = 66, kF9 = 67, kF10 = 68, kF11 = 133, kF12 = 134,
                         kCtrlLeft = 115, kCtrlRight = 116;
// Alt+letter scan codes, by the letter's key position.
uint8_t AltScan(char letter);  // 'A'-'Z' (either case); 0 otherwise

inline std::string Ext(uint8_t scan) { return std::string(1, '\0') + char(scan); }
inline std::string Byte(uint8_t b) { return std::string(1, char(b)); }
inline bool IsExt(const std::string& k) { return k.size() == 2 && k[0] == '\0'; }
inline uint8_t ScanOf(const std::string& k) { return IsExt(k) ? uint8_t(k[1]) : 0; }
}  // namespace key

}  // namespace vex
