#pragma once
// What the play screen shows at one moment, in the view's own terms: the
// player core's state is turned into this (player/view/scene_of.h), and
// the view draws it, knowing nothing of the rules.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "player/view/play_art.h"

namespace vex::player {

inline constexpr int kMapColumns = 36;
inline constexpr int kMapRows = 50;

struct MapScene {
  const SheetBits* tiles = nullptr;                  // the stage's tile set; nullptr draws blanks
  std::array<uint16_t, kMapColumns * kMapRows> cells{};  // row by row, tile numbers 0-21
  int background = 0;
  int hero_column = 1, hero_row = 1;  // 1-36, 1-50
  Facing facing = Facing::Down;
  bool hero_shown = true;
  uint16_t At(int row, int column) const { return cells[size_t((row - 1) * kMapColumns + column - 1)]; }
};

// One named number on the board.
struct BoardNumber {
  std::string label;  // Johab
  int value = 0;
};

struct BoardScene {
  std::string stage_title;  // Johab
  int coins = 0;
  int strength = 0, maximum = 0;
  std::vector<std::string> items;  // Johab names
  std::vector<BoardNumber> numbers;
};

// A line of a message page and how it is styled.
enum class LineStyle { Text, Speaker, Title };
struct MessageLine {
  std::string text;  // Johab
  LineStyle style = LineStyle::Text;
};

// What the message window holds.
enum class WindowKind { None, Message, Choice, Input };
struct WindowScene {
  WindowKind kind = WindowKind::None;
  std::vector<MessageLine> lines;  // a message page, or the question above a choice or an input
  bool more = false;               // another page follows
  std::vector<std::string> choices;
  int selected = 0;
  std::string typed;    // Johab text typed so far
  std::string pending;  // the syllable being composed
  bool korean = true;   // the input mode
};

// A box over everything else.
enum class OverlayKind { None, LeaveQuestion, Keys, Notice };
struct OverlayScene {
  OverlayKind kind = OverlayKind::None;
  std::vector<std::string> lines;  // Johab
};

enum class ScreenKind { Title, Story, Play };

struct PlayScene {
  ScreenKind screen = ScreenKind::Play;
  // Title screen.
  std::string title, subtitle, author;
  // Story pages (the start and ending messages): a full-screen page.
  std::vector<MessageLine> story;
  bool story_more = false;
  bool ending = false;
  MapScene map;
  BoardScene board;
  WindowScene window;
  OverlayScene overlay;
};

}  // namespace vex::player
