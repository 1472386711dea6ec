#pragma once
// Draws a PlayScene onto the 640 x 480 planar screen with the game's own
// fonts and sheets. No host, no clock, no rules: the same scene gives the
// same screen, byte for byte, in a window, headless or in a browser.

#include "platform/screen/screen.h"
#include "player/view/play_art.h"
#include "player/view/play_scene.h"

namespace vex::player::view {

// The whole screen, drawn anew.
void DrawPlayScreen(Screen& screen, PlayArt& art, const PlayScene& scene);

// The parts over the backdrop, for a caller that redraws only what
// changed. The frames and the map come from pictures kept in art.cache
// (made at the first frame; the map's cells are redrawn there when they
// change).
void DrawMapWindow(Screen& screen, PlayArt& art, const MapScene& map);
void DrawBoard(Screen& screen, PlayArt& art, const BoardScene& board);
void DrawMessageWindow(Screen& screen, PlayArt& art, const WindowScene& window);
void DrawOverlay(Screen& screen, PlayArt& art, const OverlayScene& overlay);

// A frame of the board sheet's nine pieces over the icon cells
// (cell_x, cell_y) to (cell_x + w - 1, cell_y + h - 1), its inside the panel
// piece; plain lines when the game has no board sheet.
void DrawFrame(Screen& screen, const PlayArt& art, int cell_x, int cell_y, int w, int h);

}  // namespace vex::player::view
