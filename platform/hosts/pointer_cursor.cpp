#include "platform/hosts/pointer_cursor.h"

#include <cstring>

namespace vex {

namespace {

constexpr const char* kArrow[] = {"X",      "XX",      "X.X",     "X..X", "X...X", "X....X",
                                  "X.....X", "X..XXXX", "X.X",     "XX",   "X"};
constexpr int kArrowRows = 11, kArrowColumns = 7;

}  // namespace

SDL_Surface* MakeArrowSurface(int scale) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kArrowColumns * scale, kArrowRows * scale, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    const char* art = kArrow[y / scale];
    const int length = int(std::strlen(art));
    for (int x = 0; x < s->w; ++x) {
      const int u = x / scale;
      row[x] = u >= length ? 0u : art[u] == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
    }
  }
  return s;
}

PointerCursor::~PointerCursor() {
  if (arrow_) SDL_FreeCursor(arrow_);
}

void PointerCursor::Show(bool arrow, int scale) {
  if (arrow && arrow_scale_ != scale) {
    // A new size (the window was scaled). SDL must not be left holding the
    // cursor that is freed.
    SDL_Cursor* old = arrow_;
    arrow_ = nullptr;
    if (SDL_Surface* s = MakeArrowSurface(scale)) {
      arrow_ = SDL_CreateColorCursor(s, 0, 0);
      SDL_FreeSurface(s);
    }
    arrow_scale_ = scale;
    shown_ = -1;
    if (old) {
      SDL_SetCursor(SDL_GetDefaultCursor());
      SDL_FreeCursor(old);
    }
  }
  const int want = arrow ? 1 : 0;
  if (want == shown_) return;
  shown_ = want;
  // Without colour cursors (the dummy video driver) there is nothing to show.
  SDL_SetCursor(arrow && arrow_ ? arrow_ : SDL_GetDefaultCursor());
}

}  // namespace vex
