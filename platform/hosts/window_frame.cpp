/*
 * Fits the 640 x 480 screen into a window and repaints only what changed. The two compare
 * functions mark rows in a ChangedRows set, one from plane bytes and the other from finished
 * pixels, and CopyRowsToSurface writes the marked rows at the place and scale from FitFrame.
 * WindowToScreen goes the other way, for positions in the window.
 */
#include "platform/hosts/window_frame.h"

#include <algorithm>
#include <cstring>

namespace vex {

FrameFit FitFrame(int window_w, int window_h) {
  FrameFit fit;
  // For 1920 x 1080 the factors are 3 and 2, so the scale is 2 and the borders are 320 and 60. A
  // window smaller than the screen gets scale 1 and no border.
  fit.scale = std::max(1, std::min(window_w / kScreenWidth, window_h / kScreenHeight));
  fit.left = std::max(0, (window_w - kScreenWidth * fit.scale) / 2);
  fit.top = std::max(0, (window_h - kScreenHeight * fit.scale) / 2);
  return fit;
}

void WindowToScreen(const FrameFit& fit, int& x, int& y) {
  // A position in the border lands on the nearest edge of the screen, so callers always get a
  // valid pixel.
  x = std::clamp((x - fit.left) / fit.scale, 0, kScreenWidth - 1);
  y = std::clamp((y - fit.top) / fit.scale, 0, kScreenHeight - 1);
}

ChangedRows ChangedPlaneRows(const Screen& now, const Screen& before) {
  constexpr size_t kRowBytes = kScreenWidth / 8;
  ChangedRows rows;
  for (size_t p = 0; p < 4; ++p) {
    const uint8_t* a = now.planes[p].data();
    const uint8_t* b = before.planes[p].data();
    // Most looks find nothing changed: one compare of the plane says so.
    if (std::memcmp(a, b, now.planes[p].size()) == 0) continue;
    // A row already marked by an earlier plane is not compared again.
    for (size_t y = 0; y < size_t(kScreenHeight); ++y)
      if (!rows[y] && std::memcmp(a + y * kRowBytes, b + y * kRowBytes, kRowBytes) != 0) rows.set(y);
  }
  return rows;
}

ChangedRows TakeChangedPixelRows(const uint32_t* next, uint32_t* shown) {
  constexpr size_t kRowBytes = size_t(kScreenWidth) * 4;
  ChangedRows rows;
  for (size_t y = 0; y < size_t(kScreenHeight); ++y) {
    const size_t at = y * size_t(kScreenWidth);
    if (std::memcmp(next + at, shown + at, kRowBytes) == 0) continue;
    // `shown` follows along row by row, so the next call compares with what was handed out last.
    std::memcpy(shown + at, next + at, kRowBytes);
    rows.set(y);
  }
  return rows;
}

namespace {

// One screen row, widened by the scale, into 32-bit pixels.
void WidenRow(const uint32_t* src, int scale, uint32_t* dst) {
  if (scale == 1) {
    std::memcpy(dst, src, size_t(kScreenWidth) * 4);
    return;
  }
  for (int x = 0; x < kScreenWidth; ++x)
    for (int k = 0; k < scale; ++k) *dst++ = src[x];
}

// RGB888 is also a 32-bit word with the colours in the same places; its top byte is unused, so
// ARGB words can go in unchanged.
bool HoldsArgbWords(const SDL_Surface* surface) {
  const Uint32 f = surface->format->format;
  return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

}  // namespace

void CopyRowsToSurface(const uint32_t* frame, const ChangedRows& rows, const FrameFit& fit, SDL_Surface* surface,
                       std::vector<SDL_Rect>& rects) {
  rects.clear();
  const int width = kScreenWidth * fit.scale;
  // A frame that does not fit would be written past the surface's end; `rects` stays empty then.
  if (fit.left + width > surface->w || fit.top + kScreenHeight * fit.scale > surface->h) return;
  const bool direct = HoldsArgbWords(surface);
  std::vector<uint32_t> wide(direct ? 0 : size_t(width));
  auto* base = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < kScreenHeight; ++y) {
    if (!rows[size_t(y)]) continue;
    const uint32_t* src = frame + size_t(y) * kScreenWidth;
    for (int k = 0; k < fit.scale; ++k) {
      uint8_t* line = base + size_t(fit.top + y * fit.scale + k) * size_t(surface->pitch);
      uint8_t* at = line + size_t(fit.left) * surface->format->BytesPerPixel;
      if (direct) {
        auto* dst = reinterpret_cast<uint32_t*>(at);
        // Only the first line of a scaled row is widened; the others copy the line just above them
        // in the surface.
        if (k == 0) WidenRow(src, fit.scale, dst);
        else std::memcpy(dst, at - surface->pitch, size_t(width) * 4);
      } else {
        WidenRow(src, fit.scale, wide.data());
        SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_ARGB8888, wide.data(), width * 4, surface->format->format, at,
                          surface->pitch);
      }
    }
    const int top = fit.top + y * fit.scale;
    // A row that starts where the last rectangle ends makes it taller: at scale 2 and top 20, rows
    // 3 and 4 become one rectangle from 26, 4 high.
    if (!rects.empty() && rects.back().y + rects.back().h == top) rects.back().h += fit.scale;
    else rects.push_back({fit.left, top, width, fit.scale});
  }
}

}  // namespace vex
