#pragma once
// The 80 x 25 text screen used before the graphics screen is set and after
// it is left. Everything printed here is echoed to standard output as well,
// so a last message before a program ends is never lost.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

class TextConsole {
 public:
  static constexpr int kCols = 80, kRows = 25;

  struct Cell {
    uint8_t ch = ' ';
    uint8_t colour = 7;
  };

  void Clear();
  void SetColour(int colour);           // print colour
  void Locate(int row, int col);        // 1-based
  void Print(std::string_view text, bool line_end = true);
  // Picture print: each run of '#' is a right-aligned decimal field.
  void PrintPicture(std::string_view picture, const std::vector<long>& values,
                    bool line_end = true);
  int Row() const { return row_; }
  int Col() const { return col_; }
  const std::array<std::array<Cell, kCols>, kRows>& Cells() const { return cells_; }
  void SetEcho(bool echo) { echo_ = echo; }

  // Used by line input to echo what is typed.
  void PutChar(uint8_t ch);
  void Backspace();

 private:
  void NewLine();
  std::array<std::array<Cell, kCols>, kRows> cells_{};
  int row_ = 1, col_ = 1;
  uint8_t colour_ = 7;
  bool echo_ = true;
};

// Fills each run of '#' in the picture with a right-aligned number.
std::string FormatPicture(std::string_view picture, const std::vector<long>& values);

}  // namespace vex
