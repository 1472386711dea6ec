#pragma once
// The player's rules as plain functions of what a cell and a line hold:
// what an attribute word does, which command a line is, what stops the
// hero. The step function uses them, and so can an analysis that asks what
// the hero can reach (docs/player.md).

#include <string>
#include <string_view>
#include <vector>

#include "player/core/game_data.h"

namespace vex::player {

// The attribute words of a cell text (its first 6 bytes).
enum class CellWord {
  kNone,      // no text
  kIllusion,  // ##허상: never entered, whatever the tile
  kPass,      // ##통과: always entered, whatever the tile
  kMove,      // ##이동: entered, then one more cell onward
  kCoin,      // ##동전: a coin, taken on entering
  kDelete,    // ##삭제: removed when the hero walks into it, then entered
  kWarp,      // ##워프 C,R: entering moves the hero to (C, R)
  kAuto,      // ##자동 NAME: entering runs section NAME
  kSection,   // a text without "##": the name of a section
  kOther,     // another "##" text: no meaning, walks by its tile
};
CellWord CellWordOf(std::string_view text);
// The words whose cell the hero always enters, whatever its tile.
bool IsAlwaysEntered(CellWord word);

// What follows the word: the warp target, the ##자동 section name.
struct WarpTarget {
  bool valid = false;
  int column = 0, row = 0;
};
WarpTarget WarpTargetOf(std::string_view text);
std::string AutoSectionOf(std::string_view text);

// The kinds of stage script line.
enum class LineKind { kText, kSpeaker, kTitle, kLabel, kMarker, kCommand, kEmpty };
LineKind LineKindOf(std::string_view line);

// The script commands, in the checker's table order.
enum class Command {
  kNotCommand,
  kTemp, kUse, kCoin, kNumber, kStrength, kMaximum,  // variables
  kItem, kRandom, kBet, kRefund, kCondition, kDelete, kCreate,
  kExchange, kWarp, kMenu, kVoice, kDocument, kGame, kQuiz, kContest,
  kInput, kChoice, kGo, kAuto, kPad, kEnding, kEnd,
};
Command CommandOf(std::string_view line);
// For kNumber: the digit 0-9 of "##수-N".
int NumberVariableOf(std::string_view line);

// What a ##조건 line tests: an item held (operand 1 a name), ##임시 equal
// to a number (one number), or a variable at least a number (a number and
// a variable word). The player decides it on its state; an analysis of
// what can be reached sees which tests depend on numbers.
struct ConditionTest {
  enum class Kind { kItem, kTempEquals, kAtLeast };
  Kind kind = Kind::kTempEquals;
  std::string item;      // kItem: the item's name
  int number = 0;        // kTempEquals, kAtLeast
  std::string variable;  // kAtLeast: the variable word as written
};
ConditionTest ConditionOf(std::string_view line);

// Cells one step may be carried by ##이동.
inline constexpr int kMoveLimit = 100;

// Can the hero enter the cell with this tile (0-22) and text? Attribute
// words decide first, then the walk table; tiles 0 and 22 never stop him.
bool CanEnter(int tile, std::string_view text, const SolidTiles& solid);

// Arithmetic of the variable commands: operand "+5", "-3", "*2", "/2",
// "=10" applied to a value; a division by 0 leaves the value; results are
// held to -32768..32767. false when the operand has no operator (the
// checker's error 3) or its number is out of range.
bool ApplyArithmetic(std::string_view operand, int& value);

}  // namespace vex::player
