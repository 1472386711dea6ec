#pragma once
// Putting the 640 x 480 frame on a window surface: the whole-factor scale
// and centring that fit the window, the rows that changed since the last
// frame, and the copy of only those rows, scaled, into the surface.

#include <SDL.h>

#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/screen/screen.h"

namespace vex {

using ChangedRows = std::bitset<kScreenHeight>;

// Where the screen sits in a window of w x h pixels: the largest whole
// factor that fits (at least 1), centred.
struct FrameFit {
  int scale = 1;
  int left = 0, top = 0;
};
FrameFit FitFrame(int window_w, int window_h);

// A window pixel to a screen pixel, clamped to the screen.
void WindowToScreen(const FrameFit& fit, int& x, int& y);

// Rows whose plane bytes differ between the two screens.
ChangedRows ChangedPlaneRows(const Screen& now, const Screen& before);
// Rows of 640 pixels that differ; the changed rows of `next` are copied
// into `shown`.
ChangedRows TakeChangedPixelRows(const uint32_t* next, uint32_t* shown);

// Copies the given rows of the frame (640 x 480 ARGB) into the surface at
// the fit's place and scale, and fills in `rects` one rectangle per run of
// rows, in window pixels. A surface of another pixel format is converted.
void CopyRowsToSurface(const uint32_t* frame, const ChangedRows& rows, const FrameFit& fit, SDL_Surface* surface,
                       std::vector<SDL_Rect>& rects);

}  // namespace vex
