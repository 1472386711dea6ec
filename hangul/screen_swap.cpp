#include "hangul/screen_swap.h"

#include <algorithm>

#include "hangul/swap_files.h"

namespace vex {
namespace {

// The run's own file for a plane at a depth; a kit with one swap set keeps one fixed
// set without a depth.
std::filesystem::path SwapFile(const HanLib& han, int plane, int depth) {
  if (han.kit.one_swap_set) depth = 0;
  return han.p.dos.GameDir() / SwapFileName(han.kit.swap_tag, han.owner_pid, plane, depth);
}

int SaveScreen(HanLib& han) {
  int depth = ++han.swap_depth;
  Dos& dos = han.p.dos;
  for (int plane = 0; plane < 4; ++plane) {
    int e = dos.WriteScratch(SwapFile(han, plane, depth), EncodeSwapImage(han.p.screen.planes[size_t(plane)]));
    if (e != dos_error::kNone) {
      // Files of an older save at this depth must not come back as this
      // screen: without a complete set, the restore finds nothing.
      std::error_code ec;
      for (int p = 0; p < 4; ++p) std::filesystem::remove(SwapFile(han, p, depth), ec);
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
    // A depth no save wrote (0) has no files; the plane keeps what it shows.
    int e = depth > 0 || han.kit.one_swap_set
                ? ReadSwapFile(SwapFile(han, plane, depth), han.p.screen.planes[size_t(plane)])
                : dos_error::kFileNotFound;
    if (first_error == dos_error::kNone) first_error = e;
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

void ScreenSave::Restore() {
  if (restored_) return;
  restored_ = true;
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

void ShowPalette(HanLib& han, const PaletteCopy& copy) {
  for (int i = 0; i < 16; ++i) han.p.screen.SetPalette(i, copy[size_t(i)]);
  han.p.Present();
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
