#pragma once
// Saving the whole screen to swap files, palette fades and palette access.

#include <array>
#include <string>
#include <string_view>

#include "hangul/han_lib.h"

namespace vex {

enum class SwapOp { Save = 0, Restore = 1 };
// Returns 0 or a DOS error code.
[[nodiscard]] int ScreenSwap(HanLib& han, SwapOp operation);

// Saves the whole screen now and puts it back when the scope ends, on
// every path out: a modal screen's save and restore in one line. A restore
// that cannot read its swap files falls back to a copy in memory.
class ScreenSave {
 public:
  explicit ScreenSave(HanLib& han);
  ~ScreenSave() { Restore(); }
  // Puts the screen back now (a path that goes on drawing below); the
  // scope's end then does nothing more.
  void Restore();
  ScreenSave(const ScreenSave&) = delete;
  ScreenSave& operator=(const ScreenSave&) = delete;

 private:
  HanLib& han_;
  bool restored_ = false;
  std::array<std::array<uint8_t, kPlaneBytes>, 4> planes_;
};

using PaletteCopy = std::array<Rgb6, 16>;
enum class Fade {
  SaveAndBlank = 0,  // keep the palette in `copy`, show every entry but 0 black
  Out = 1,           // from the copy's colours to black
  In = 2,            // from black to the copy's colours
};
void PaletteFade(HanLib& han, Fade operation, PaletteCopy& copy);

// Every entry at once at the copy's colours, without a fade: for a message
// that must be readable while the screen is faded out.
void ShowPalette(HanLib& han, const PaletteCopy& copy);

void GetDac(HanLib& han, int entry, int& green, int& blue, int& red);
void SetDac(HanLib& han, int entry, int green, int blue, int red);

}  // namespace vex
