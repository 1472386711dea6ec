#pragma once
// Everything the drawing of the play screen needs, and nothing it must work
// out: which screen, the map window, the hero, the board, the message
// window's page, a choice, a typed answer, a quiz. Texts are Johab. The
// screen: a 25 x 21 cell map window at (16, 16), the board beside it at
// (432, 16), the message window along the bottom (docs/player.md).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "icon_editor/core/icon_file.h"
#include "player/core/play_state.h"

namespace vex::player {

inline constexpr int kViewColumns = 25;   // map window, in cells
inline constexpr int kViewRows = 21;
inline constexpr int kViewLeft = 16, kViewTop = 16;   // pixels
inline constexpr int kBoardLeft = 432, kBoardTop = 16, kBoardColumns = 12, kBoardRows = 21;
inline constexpr int kPageLines = 4;      // lines in the message window
inline constexpr int kMessageTop = 368;   // pixel row of the message window's frame
inline constexpr int kInputBytes = 20;    // longest typed answer

// Board sheet icons (docs/formats.md).
inline constexpr int kBoardFrameFirst = 1;  // 1-9: corners and edges, 5 the panel
inline constexpr int kBoardCoinIcon = 10;
inline constexpr int kBoardStrengthIcon = 11;
inline constexpr int kBoardItemIcon = 12;
inline constexpr int kBoardNumberIcon = 13;
// Hero sheet: icon Facing (1-4) drawn through mask icon Facing + 7 (8-11).
inline constexpr int kHeroMaskOffset = 7;

enum class PlayScreen {
  kTitle,     // the config's titles and the prompt
  kMap,       // walking
  kPages,     // the message window over the map (or over the title for the start and ending messages)
  kChoice,    // ##메뉴 / ##선택 over the map
  kInput,     // ##입력 over the map
  kQuiz,      // ##문제 over the map
  kEnding,    // the end screen after the ending message
  kGameOver,  // ##게임: the game is lost
  kNoGame,    // nothing to play: `problem` says why
};

enum class LineStyle { kText, kTitle };

struct PageLine {
  std::string text;
  LineStyle style = LineStyle::kText;
};

struct PlayView {
  PlayScreen screen = PlayScreen::kTitle;

  // Title screen (and the ending and game-over screens). The texts that only
  // name what the game holds are views into the player's own data, like the
  // sheets below: valid until the player's next key or tick, and no copy
  // each time the view is rebuilt.
  std::string_view title, subtitle, author;
  std::string_view prompt;  // "Enter 키를 누르세요" and the like

  // The map: shown under kMap, kPages, kChoice, kInput, kQuiz when a stage is on.
  bool map_shown = false;
  int stage = 0;                     // 1-based
  std::string_view stage_title;
  const IconSheet* tile_sheet = nullptr;   // nullptr: draw tiles as their colour-free blanks
  const IconSheet* hero_sheet = nullptr;
  const IconSheet* board_sheet = nullptr;
  const std::array<int16_t, kCells>* tiles = nullptr;  // the stage's tiles now, row by row
  int background = 0;                // colour of tile 0 cells
  int top_column = 1, top_row = 1;   // map cell at the window's top-left
  int hero_column = 1, hero_row = 1;
  Facing facing = Facing::kDown;

  // The board.
  int coins = 0, strength = 0, maximum = 0;
  std::vector<std::string> items;
  struct Number {
    int index = 0;  // 0-9
    int value = 0;
  };
  std::vector<Number> numbers;       // the ##수-N variables a line has set

  // The message window.
  std::string speaker;               // "" or the -name- of the section
  std::vector<PageLine> page;        // at most kPageLines
  bool more = false;                 // another page follows

  // A choice (##메뉴 vertical, ##선택 across) or a quiz's answers.
  std::string question;
  std::vector<std::string> choices;
  int selected = 0;                  // 0-based
  bool across = false;

  // A typed answer.
  std::string input;                 // committed bytes
  std::string pending;               // the syllable being composed (0 or 2 bytes)
  bool korean = true;

  // A problem to show at the bottom line for a while ("" for none); ASCII and Johab.
  std::string notice;
  std::string problem;               // kNoGame: why
};

}  // namespace vex::player
