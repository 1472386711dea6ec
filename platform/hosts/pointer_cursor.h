#pragma once
// The program's mouse pointer as the window system's own colour cursor:
// the desktop moves it, so a pointer that moves redraws nothing.

#include <SDL.h>

namespace vex {

// The arrow at a whole scale, black outline and white inside, the rest
// transparent; its hot spot is the top-left pixel. nullptr if SDL fails.
SDL_Surface* MakeArrowSurface(int scale);

class PointerCursor {
 public:
  PointerCursor() = default;
  PointerCursor(const PointerCursor&) = delete;
  PointerCursor& operator=(const PointerCursor&) = delete;
  ~PointerCursor();
  // The program's arrow over the window, or the desktop's pointer.
  void Show(bool arrow, int scale);

 private:
  SDL_Cursor* arrow_ = nullptr;
  int arrow_scale_ = 0;
  int shown_ = -1;  // 1 the arrow, 0 the desktop's, -1 not set yet
};

}  // namespace vex
