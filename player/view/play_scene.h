#pragma once
// What the play screen shows at one moment, in the view's own terms. The
// player core's view model is turned into this by the program
// (player/session/scene_of.h); the view draws it, knowing nothing of the rules.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "player/view/play_art.h"

namespace vex::player::view {

inline constexpr int kMapColumns = 36;
inline constexpr int kMapRows = 50;

struct MapScene {
  const SheetBits* tiles = nullptr;                        // the stage's tile set; nullptr draws blanks
  std::array<uint16_t, kMapColumns * kMapRows> cells{};  // row by row, tile numbers 0-21
  int background = 0;                                      // colour of cells without a tile
  int top_column = 1, top_row = 1;                         // map cell at the window's top left
  int hero_column = 1, hero_row = 1;                       // 1-36, 1-50
  Facing facing = Facing::Down;
  bool hero_shown = true;
  uint16_t At(int row, int column) const { return cells[size_t((row - 1) * kMapColumns + column - 1)]; }
};

// One named number on the board.
struct BoardNumber {
  std::string label;  // Johab or ASCII
  int value = 0;
};

struct BoardScene {
  std::string stage_title;  // Johab
  int coins = 0;
  int strength = 0, maximum = 0;
  std::vector<std::string> items;  // Johab names
  std::vector<BoardNumber> numbers;
};

enum class LineStyle { Text, Title };
struct PageLine {
  std::string text;  // Johab
  LineStyle style = LineStyle::Text;
};

// What the message window holds.
enum class WindowKind { None, Page, Choice, Input };
struct WindowScene {
  WindowKind kind = WindowKind::None;
  std::string speaker;          // "" or the -name- of the section
  std::vector<PageLine> lines;  // a page, or the question above a choice or an input
  bool more = false;            // another page follows
  std::vector<std::string> choices;
  int selected = 0;
  bool across = false;          // the choices side by side
  std::string typed;            // Johab text typed so far
  std::string pending;          // the syllable being composed
  bool korean = true;           // the input mode
};

// A box over everything else (the leave question, the keys).
struct OverlayScene {
  bool shown = false;
  std::vector<std::string> lines;  // the first one is the box's title
};

// Under the message window: the title page (the config's titles, or the
// ending's and a lost game's words) or the map with the board.
enum class Backdrop { TitlePage, Map };

struct PlayScene {
  Backdrop backdrop = Backdrop::Map;
  std::string title, subtitle, author, prompt;  // the title page
  MapScene map;
  BoardScene board;
  WindowScene window;
  std::string notice;  // "" or a line said under the map for a while
  OverlayScene overlay;
};

}  // namespace vex::player::view
