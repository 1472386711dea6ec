/*
 * Keeps a grid of character cells with a 1-based cursor and, while echo is on, copies printed text
 * to standard output. Print passes characters to PutChar, which wraps late: after the last column
 * the cursor rests at kCols + 1, and only the next character starts a new line. On the bottom row
 * NewLine scrolls the grid instead of moving down.
 */
#include "platform/screen/console.h"

#include <cstdio>
#include <string>

namespace vex {

std::string FormatPicture(std::string_view picture, const std::vector<long>& values) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < picture.size();) {
    if (picture[i] != '#') {
      out += picture[i++];
      continue;
    }
    size_t width = 0;
    while (i < picture.size() && picture[i] == '#') ++width, ++i;
    // Values are taken in order; once they run out the field is left blank, and values beyond the
    // last field are ignored.
    std::string digits = next < values.size() ? std::to_string(values[next++]) : std::string();
    // A number too wide for its field is shown whole behind a "%", as the
    // old picture print did, so no digit is ever lost.
    if (digits.size() > width) out += "%" + digits;
    else out += std::string(width - digits.size(), ' ') + digits;
  }
  return out;
}

void TextConsole::Clear() {
  for (auto& row : cells_) row.fill(Cell{' ', colour_});
  row_ = col_ = 1;
}

void TextConsole::SetColour(int colour) { colour_ = uint8_t(colour & 15); }

void TextConsole::Locate(int row, int col) {
  row_ = row < 1 ? 1 : row > kRows ? kRows : row;
  col_ = col < 1 ? 1 : col > kCols ? kCols : col;
}

void TextConsole::NewLine() {
  col_ = 1;
  if (row_ < kRows) {
    ++row_;
    return;
  }
  for (int r = 0; r + 1 < kRows; ++r) cells_[size_t(r)] = cells_[size_t(r + 1)];
  cells_[size_t(kRows - 1)].fill(Cell{' ', 7});
}

void TextConsole::PutChar(uint8_t ch) {
  // This wrap is not echoed, so a long line stays one line on standard output.
  if (col_ > kCols) NewLine();
  cells_[size_t(row_ - 1)][size_t(col_ - 1)] = Cell{ch, colour_};
  ++col_;
  if (echo_) std::fputc(ch, stdout);
}

void TextConsole::Backspace() {
  if (col_ > 1) {
    --col_;
    cells_[size_t(row_ - 1)][size_t(col_ - 1)] = Cell{' ', colour_};
  }
  // Steps back, overwrites with a space and steps back again, since "\b" alone erases nothing.
  if (echo_) std::fputs("\b \b", stdout);
}

void TextConsole::Print(std::string_view text, bool line_end) {
  for (char c : text) {
    if (c == '\n') {  // a line end inside the text starts the next line
      NewLine();
      if (echo_) std::fputc('\n', stdout);
    } else {
      PutChar(static_cast<uint8_t>(c));
    }
  }
  if (line_end) {
    NewLine();
    if (echo_) std::fputc('\n', stdout);
  }
  if (echo_) std::fflush(stdout);
}

void TextConsole::PrintPicture(std::string_view picture, const std::vector<long>& values, bool line_end) {
  Print(FormatPicture(picture, values), line_end);
}

}  // namespace vex
