#include "hangul/screen_swap.h"

#include <algorithm>

namespace vex {
namespace {

// "swap" (plane + 1) depth ".$$$"; the converter keeps one fixed set.
std::string SwapFileName(const HanLib& han, int plane, int depth) {
  std::string name = "swap" + std::to_string(plane + 1);
  if (han.program != Program::Converter) name += std::to_string(depth);
  return name + ".$$$";
}

int SaveScreen(HanLib& han) {
  int depth = ++han.swap_depth;
  Dos& dos = han.p.dos;
  for (int plane = 0; plane < 4; ++plane) {
    const auto& bytes = han.p.screen.planes[size_t(plane)];
    int e = dos.SaveImage(SwapFileName(han, plane, depth), bytes.data(), bytes.size());
    if (e != dos_error::kNone) {
      // Files of an older save at this depth must not come back as this
      // screen: without a complete set, the restore finds nothing.
      for (int p = 0; p < 4; ++p) dos.Delete(SwapFileName(han, p, depth));
      return e;
    }
  }
  return dos_error::kNone;
}

int RestoreScreen(HanLib& han) {
  int depth = han.swap_depth;
  // A restore without a save must not push later saves to odd depths.
  han.swap_depth = std::max(0, depth - 1);
  int first_error = dos_error::kNone;
  for (int plane = 0; plane < 4; ++plane) {
    auto& target = han.p.screen.planes[size_t(plane)];
    auto image = han.p.dos.LoadImage(SwapFileName(han, plane, depth), target.size());
    if (!image.ok()) {
      if (first_error == dos_error::kNone) first_error = image.error;
      continue;  // the plane keeps what it shows
    }
    std::copy(image.value.begin(), image.value.end(), target.begin());
  }
  return first_error;
}

Rgb6 Scaled(const Rgb6& c, int percent) {
  return {uint8_t(c.r * percent / 100), uint8_t(c.g * percent / 100), uint8_t(c.b * percent / 100)};
}

// One step of a fade: every entry at percent of its saved colour, shown at
// once. The short pause makes the 101 steps visible as a fade of about half
// a second; the headless host's virtual clock makes it free there.
void FadeStep(HanLib& han, const PaletteCopy& copy, int percent) {
  for (int i = 0; i < 16; ++i) han.p.screen.SetPalette(i, Scaled(copy[size_t(i)], percent));
  han.p.Present();
  han.p.Sleep(5);
}

int Clamp63(int v) { return std::clamp(v, 0, 63); }

}  // namespace

int ScreenSwap(HanLib& han, SwapOp operation) {
  if (operation == SwapOp::Save) return SaveScreen(han);
  if (operation == SwapOp::Restore) return RestoreScreen(han);
  return dos_error::kNone;
}

ScreenSave::ScreenSave(HanLib& han) : han_(han), planes_(han.p.screen.planes) {
  // A save that fails leaves no files at its depth; the restore then
  // falls back to the copy in memory.
  (void)ScreenSwap(han_, SwapOp::Save);
}

ScreenSave::~ScreenSave() {
  if (ScreenSwap(han_, SwapOp::Restore) != dos_error::kNone) han_.p.screen.planes = planes_;
}

void PaletteFade(HanLib& han, Fade operation, PaletteCopy& copy) {
  switch (operation) {
    case Fade::SaveAndBlank:
      for (int i = 0; i < 16; ++i) copy[size_t(i)] = han.p.screen.GetPalette(i);
      for (int i = 1; i < 16; ++i) han.p.screen.SetPalette(i, Rgb6{});
      han.p.Present();
      break;
    case Fade::Out:
      for (int s = 100; s >= 0; --s) FadeStep(han, copy, s);
      break;
    case Fade::In:
      for (int s = 0; s <= 100; ++s) FadeStep(han, copy, s);
      break;
    default:
      break;
  }
}

void GetDac(HanLib& han, int entry, int& green, int& blue, int& red) {
  if (entry < 0 || entry > 15) return;
  Rgb6 c = han.p.screen.GetPalette(entry);
  red = c.r;
  green = c.g;
  blue = c.b;
}

void SetDac(HanLib& han, int entry, int green, int blue, int red) {
  if (entry < 0 || entry > 15) return;
  han.p.screen.SetPalette(entry, Rgb6{uint8_t(Clamp63(red)), uint8_t(Clamp63(green)), uint8_t(Clamp63(blue))});
}

}  // namespace vex
