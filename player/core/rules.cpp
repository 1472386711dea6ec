/*
 * Turns the raw text of map cells and script lines into kinds and operands, and decides from them
 * where the hero may step and how a number changes. CellWordOf and CommandOf match the leading
 * word against two separate tables; the readers for warps, automatic sections and number variables
 * ask them first and give an empty or -1 answer when the kind is wrong. ConditionOf makes no such
 * check and relies on its caller. Nothing here keeps state between calls.
 */
#include "player/core/rules.h"

#include <algorithm>
#include <array>

#include "game/script_operands.h"
#include "hangul/text/johab.h"
#include "platform/base/text.h"

namespace vex::player {
namespace {

// Six bytes are the two # signs and two Hangul syllables, which take two bytes each in Johab.
std::string_view Word(std::string_view text) { return text.substr(0, std::min<size_t>(6, text.size())); }

struct NamedWord {
  std::string_view word;
  CellWord kind;
};
constexpr std::array<NamedWord, 7> kCellWords = {{
    {"##허상"_j, CellWord::kIllusion}, {"##통과"_j, CellWord::kPass},
    {"##이동"_j, CellWord::kMove},     {"##동전"_j, CellWord::kCoin},
    {"##삭제"_j, CellWord::kDelete},   {"##워프"_j, CellWord::kWarp},
    {"##자동"_j, CellWord::kAuto},
}};

struct NamedCommand {
  std::string_view word;
  Command command;
};
// Some words, such as ##삭제 and ##워프, stand in the cell table too, with a kind of their own there.
// A new row needs the array size raised with it.
constexpr std::array<NamedCommand, 27> kCommandWords = {{
    {"##임시"_j, Command::kTemp},      {"##사용"_j, Command::kUse},
    {"##동전"_j, Command::kCoin},      {"##체력"_j, Command::kStrength},
    {"##최대"_j, Command::kMaximum},   {"##물품"_j, Command::kItem},
    {"##랜덤"_j, Command::kRandom},    {"##배팅"_j, Command::kBet},
    {"##환불"_j, Command::kRefund},    {"##조건"_j, Command::kCondition},
    {"##삭제"_j, Command::kDelete},    {"##생성"_j, Command::kCreate},
    {"##교환"_j, Command::kExchange},  {"##워프"_j, Command::kWarp},
    {"##메뉴"_j, Command::kMenu},      {"##음성"_j, Command::kVoice},
    {"##문서"_j, Command::kDocument},  {"##게임"_j, Command::kGame},
    {"##문제"_j, Command::kQuiz},      {"##대결"_j, Command::kContest},
    {"##입력"_j, Command::kInput},     {"##선택"_j, Command::kChoice},
    {"##가다"_j, Command::kGo},        {"##자동"_j, Command::kAuto},
    {"##패드"_j, Command::kPad},       {"##엔딩"_j, Command::kEnding},
    {"##마침"_j, Command::kEnd},
}};

constexpr std::string_view kNumberPrefix = "##수-"_j;  // then a digit

}  // namespace

CellWord CellWordOf(std::string_view text) {
  text = RightTrimmed(text);
  if (text.empty()) return CellWord::kNone;
  if (!text.starts_with("##")) return CellWord::kSection;
  const std::string_view word = Word(text);
  for (const NamedWord& w : kCellWords)
    if (w.word == word) return w.kind;
  return CellWord::kOther;
}

// The column comes before the row: "##워프 20,21" gives column 20, row 21. A missing comma, an
// unreadable number or a place off the map gives the default target, so a filled one can index a
// cell directly.
WarpTarget WarpTargetOf(std::string_view text) {
  text = RightTrimmed(text);
  if (CellWordOf(text) != CellWord::kWarp || text.size() <= 6) return {};
  std::string_view rest = text.substr(6);
  const size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return {};
  const Result<int> column = ReadScriptNumber(rest.substr(0, comma));
  const Result<int> row = ReadScriptNumber(rest.substr(comma + 1));
  if (!column.ok() || !row.ok()) return {};
  if (column.value < 1 || column.value > kMapColumns || row.value < 1 || row.value > kMapRows) return {};
  return {true, column.value, row.value};
}

std::string AutoSectionOf(std::string_view text) {
  text = RightTrimmed(text);
  if (CellWordOf(text) != CellWord::kAuto || text.size() <= 6) return {};
  std::string_view rest = text.substr(6);
  const size_t begin = rest.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string() : std::string(rest.substr(begin));
}

LineKind LineKindOf(std::string_view line) {
  line = RightTrimmed(line);
  if (line.empty()) return LineKind::kEmpty;
  if (line.starts_with("##")) return LineKind::kCommand;
  if (line.starts_with("#:")) return LineKind::kMarker;
  if (line.starts_with(':')) return LineKind::kLabel;
  // The length test keeps a lone "--" as plain text, while "[]" below already counts as a title.
  if (line.size() >= 3 && line.front() == '-' && line.back() == '-') return LineKind::kSpeaker;
  if (line.size() >= 2 && line.front() == '[' && line.back() == ']') return LineKind::kTitle;
  return LineKind::kText;
}

// The line is not trimmed, and an unknown ## word gives kNotCommand even though LineKindOf calls
// that line a command.
Command CommandOf(std::string_view line) {
  if (!line.starts_with("##") || line.size() < 6) return Command::kNotCommand;
  const std::string_view word = Word(line);
  if (word.starts_with(kNumberPrefix) && word[5] >= '0' && word[5] <= '9') return Command::kNumber;
  for (const NamedCommand& c : kCommandWords)
    if (c.word == word) return c.command;
  return Command::kNotCommand;
}

int NumberVariableOf(std::string_view line) {
  return CommandOf(line) == Command::kNumber ? line[5] - '0' : -1;
}

namespace {

std::string OperandOf(int k, std::string_view line) {
  Result<std::string> r = ScriptArgument(k, line);
  return r.ok() ? r.value : std::string();
}

// Does an operand read as a number rather than a name?
bool LooksNumeric(std::string_view operand) {
  // A missing operand counts as numeric, so that ConditionOf does not take it for an item with an
  // empty name.
  if (operand.empty()) return true;
  const char c = operand[0];
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == '&';
}

}  // namespace

// A name asks for an item and ends the reading there. A number alone keeps the default kind, with
// 0 for a missing or unreadable one. "5, 동전" becomes at least 5 of that variable.
ConditionTest ConditionOf(std::string_view line) {
  ConditionTest test;
  const std::string first = OperandOf(1, line), second = OperandOf(2, line);
  if (!LooksNumeric(first)) {
    test.kind = ConditionTest::Kind::kItem;
    test.item = first;
    return test;
  }
  const Result<int> n = ReadScriptNumber(first);
  test.number = first.empty() || !n.ok() ? 0 : n.value;
  if (second.empty()) return test;
  test.kind = ConditionTest::Kind::kAtLeast;
  test.variable = second;
  return test;
}

bool IsAlwaysEntered(CellWord word) {
  switch (word) {
    case CellWord::kPass:
    case CellWord::kMove:
    case CellWord::kCoin:
    case CellWord::kDelete:
    case CellWord::kWarp:
    case CellWord::kAuto: return true;
    default: return false;
  }
}

bool CanEnter(int tile, std::string_view text, const SolidTiles& solid) {
  const CellWord word = CellWordOf(text);
  if (word == CellWord::kIllusion) return false;
  if (IsAlwaysEntered(word)) return true;
  // Tile numbers outside 1 to kTileKinds are open, and leaving here keeps tile 0 from indexing
  // below the table.
  if (tile < 1 || tile > kTileKinds) return true;
  return !solid[size_t(tile - 1)];
}

// The operator is required, so "-3" subtracts: 10 becomes 7. On false the value is untouched;
// dividing by zero also leaves it but returns true. The sum is done in long long and then held to
// 16 bits, so 30000 with "+5000" ends at 32767.
bool ApplyArithmetic(std::string_view operand, int& value) {
  if (operand.empty()) return false;
  const char op = operand[0];
  if (std::string_view("+-*/=").find(op) == std::string_view::npos) return false;
  const Result<int> n = ReadScriptNumber(operand.substr(1));
  if (!n.ok()) return false;
  long long v = value;
  switch (op) {
    case '+': v += n.value; break;
    case '-': v -= n.value; break;
    case '*': v *= n.value; break;
    case '/':
      if (n.value != 0) v /= n.value;
      break;
    default: v = n.value; break;
  }
  value = int(std::clamp<long long>(v, -32768, 32767));
  return true;
}

}  // namespace vex::player
