#pragma once
// What every program does before it draws its first text: the library
// settings all three programs start with, the start-up pause, then the two
// fonts han.fnt and eng.fnt.

#include <string>

#include "hangul/han_lib.h"

namespace vex {

struct LibraryStart {
  int error = 0;            // 0, or the DOS error of the font that failed
  std::string failed_font;  // "han.fnt" or "eng.fnt" when error is set
  bool ok() const { return error == 0; }
};

LibraryStart StartLibrary(HanLib& han);

// What the text screen says when the fonts could not be loaded: the font's
// name and, in words, what is wrong with it.
std::string LibraryStartMessage(const LibraryStart& start);

}  // namespace vex
