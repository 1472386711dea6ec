#include "converter/core/script_checker.h"

#include <array>
#include <cmath>

#include "hangul/text/johab.h"
#include "platform/base/text.h"

namespace vex {
namespace {

using namespace script_error;

// 1-based position of the first `c` at or after position `from`; 0 if none.
size_t PositionOf(std::string_view line, char c, size_t from = 1) {
  if (from < 1) from = 1;
  if (from > line.size()) return 0;
  size_t at = line.find(c, from - 1);
  return at == std::string_view::npos ? 0 : at + 1;
}


bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Reads characters of an operand with blanks skipped wherever they stand.
class NumberReader {
 public:
  explicit NumberReader(std::string_view s) : s_(s) {}
  char Peek() {
    while (k_ < s_.size() && IsBlank(s_[k_])) ++k_;
    return k_ < s_.size() ? s_[k_] : '\0';
  }
  void Next() { ++k_; }
  bool Accept(char upper) {
    char c = Peek();
    if (c == upper || c == char(upper - 'A' + 'a')) {
      Next();
      return true;
    }
    return false;
  }

 private:
  std::string_view s_;
  size_t k_ = 0;
};

double ReadRadix(NumberReader& in, int radix) {
  double value = 0;
  for (;;) {
    char c = in.Peek();
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (radix == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (radix == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0 || digit >= radix) return value;
    value = value * radix + digit;
    in.Next();
  }
}

double ReadDecimal(NumberReader& in) {
  bool negative = false;
  if (in.Peek() == '+' || in.Peek() == '-') {
    negative = in.Peek() == '-';
    in.Next();
  }
  double value = 0;
  while (in.Peek() >= '0' && in.Peek() <= '9') {
    value = value * 10 + (in.Peek() - '0');
    in.Next();
  }
  if (in.Peek() == '.') {
    in.Next();
    for (double scale = 0.1; in.Peek() >= '0' && in.Peek() <= '9'; scale /= 10) {
      value += (in.Peek() - '0') * scale;
      in.Next();
    }
  }
  if (in.Accept('E') || in.Accept('D')) {
    bool negative_exponent = false;
    if (in.Peek() == '+' || in.Peek() == '-') {
      negative_exponent = in.Peek() == '-';
      in.Next();
    }
    int exponent = 0;
    while (in.Peek() >= '0' && in.Peek() <= '9') {
      if (exponent < 10000) exponent = exponent * 10 + (in.Peek() - '0');
      in.Next();
    }
    value *= std::pow(10.0, negative_exponent ? -exponent : exponent);
  }
  return negative ? -value : value;
}

bool BeginsWithArithmetic(std::string_view operand) {
  return !operand.empty() && std::string_view("+-*/=").find(operand[0]) != std::string_view::npos;
}

enum class Check { None, Arithmetic, IconNumber, Warp, Parenthesis, Voice, Document, Quiz };

struct Command {
  std::string_view word;
  Check check;
};

// In table order; the number commands "##수-0".."##수-9" come right after "##동전".
constexpr std::array<Command, 28> kCommands = {{
    {"##임시"_j, Check::Arithmetic}, {"##사용"_j, Check::Arithmetic},
    {"##동전"_j, Check::Arithmetic}, {"##수-0"_j, Check::Arithmetic},
    {"##체력"_j, Check::Arithmetic}, {"##최대"_j, Check::Arithmetic},
    {"##물품"_j, Check::None},       {"##랜덤"_j, Check::None},
    {"##배팅"_j, Check::None},       {"##환불"_j, Check::None},
    {"##조건"_j, Check::None},       {"##삭제"_j, Check::None},
    {"##생성"_j, Check::None},       {"##교환"_j, Check::IconNumber},
    {"##워프"_j, Check::Warp},       {"##메뉴"_j, Check::Parenthesis},
    {"##음성"_j, Check::Voice},      {"##문서"_j, Check::Document},
    {"##게임"_j, Check::None},       {"##문제"_j, Check::Quiz},
    {"##대결"_j, Check::None},       {"##입력"_j, Check::None},
    {"##선택"_j, Check::None},       {"##가다"_j, Check::None},
    {"##자동"_j, Check::None},       {"##패드"_j, Check::None},
    {"##엔딩"_j, Check::None},       {"##마침"_j, Check::None},
}};
constexpr std::string_view kNumberFirst = "##수-0"_j;
constexpr std::string_view kNumberLast = "##수-9"_j;

// A command word (at most six bytes) as one number that orders as the
// bytes do, a shorter word before the longer ones it begins: every command
// line is looked up in the table, and comparing numbers beats comparing bytes.
constexpr uint64_t WordKey(std::string_view word) {
  uint64_t key = 0;
  for (size_t i = 0; i < 6; ++i) key = key << 8 | (i < word.size() ? static_cast<unsigned char>(word[i]) : 0u);
  return key << 8 | word.size();
}

constexpr std::array<uint64_t, kCommands.size()> kCommandKeys = [] {
  std::array<uint64_t, kCommands.size()> keys{};
  for (size_t k = 0; k < kCommands.size(); ++k) keys[k] = WordKey(kCommands[k].word);
  return keys;
}();

bool Matches(size_t command, uint64_t word) {
  constexpr uint64_t kFirst = WordKey(kNumberFirst), kLast = WordKey(kNumberLast);
  if (kCommandKeys[command] == kFirst) return word >= kFirst && word <= kLast;
  return word == kCommandKeys[command];
}

// Applies one check; returns the error code, or sets `abandon`.
// A missing file's name goes into `missing`, as the message names it.
int RunCheck(Check check, const std::array<std::string_view, 6>& op, std::string_view line,
             const FileProbe& probe, std::string& missing, int& abandon) {
  auto exists = [&](std::string_view operand, std::string_view ext) {
    std::string name;
    name.reserve(operand.size() + ext.size());
    name.append(operand).append(ext);
    const bool found = probe(name);
    if (!found) missing = UpperAscii(name);
    return found;
  };
  auto number = [&](int k) {
    Result<int> r = ReadScriptNumber(op[size_t(k)]);
    if (!r.ok()) abandon = r.error;
    return r.value;
  };
  switch (check) {
    case Check::None: return kNone;
    case Check::Arithmetic: return BeginsWithArithmetic(op[1]) ? kNone : kBadForm;
    case Check::IconNumber: {
      int n = number(1);
      return n >= 1 && n <= 21 ? kNone : kBadForm;
    }
    case Check::Warp: {
      int column = number(1), row = number(2);
      return column >= 1 && column <= 36 && row >= 1 && row <= 50 ? kNone : kBadForm;
    }
    case Check::Parenthesis:
      return line.find('(') != std::string_view::npos || line.find(')') != std::string_view::npos
                 ? kNone : kBadForm;
    case Check::Voice: return exists(op[1], ".voc") ? kNone : kNoFile;
    case Check::Document: return exists(op[1], ".msg") ? kNone : kNoFile;
    case Check::Quiz: {
      int n = number(1);
      if (!exists(op[4], ".dat")) return kNoFile;
      return n == 1 ? kNone : kBadForm;
    }
  }
  return kNone;
}

}  // namespace

std::string_view ScriptErrorMessage(int code) {
  switch (code) {
    case kLongSection: return "섹션의 라인수가 200 보다 많으니 라인수를 줄이세요."_j;
    case kLongLine: return "라인의 길이가 54컬럼 보다 많으니 컬럼수를 줄이세요."_j;
    case kBadForm: return "명령어 형식이 잘못 되었네요."_j;
    case kNotCommand: return "명령어 아니네요."_j;
    case kNoFile: return "해당 파일이 없네요."_j;
    default: return {};
  }
}

namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// ScriptArgument as a view into the line, for the checks of every line.
Result<std::string_view> ArgumentView(int k, std::string_view line) {
  size_t paren = PositionOf(line, '(');
  size_t limit = paren ? paren : line.size() + 1;
  size_t start = 0, end = 0;
  if (k == 0) {
    start = paren;
    end = PositionOf(line, ')');
  } else {
    // A line too short to hold a command word has no operands.
    if (line.size() < 6) return {};
    end = 6;
    for (int n = 0; n < k; ++n) {
      start = end;
      if (start == 0) {
        end = 0;
        break;
      }
      end = PositionOf(line, ',', start + 1);
    }
  }
  if (start > 0 && end == 0) end = limit;
  if (start == 0 || end == 0) return {};
  // An end at or before the start cannot be split: a "(" without a ")"
  // after it ends at its own limit, and a comma after the first "(" leaves
  // the next operand ending at that "(".
  if (end <= start) return {{}, kAbandonSplit};
  return {Trimmed(line.substr(start, end - start - 1))};
}

// One operand from where it starts and ends (positions from 1, 0 for
// none) as the scan found them.
Result<std::string_view> OperandBetween(std::string_view line, size_t start, size_t end, size_t limit) {
  if (start > 0 && end == 0) end = limit;
  if (start == 0 || end == 0) return {};
  if (end <= start) return {{}, kAbandonSplit};
  return {Trimmed(line.substr(start, end - start - 1))};
}

// Where a line's operands are cut: its first "(" and ")" and its commas,
// as 1-based positions (0 for none), found in one look along the line.
struct Cuts {
  size_t open = 0, close = 0;
  std::array<uint8_t, kScriptLineBytes + 1> commas;  // the first comma_count are set (no fill: every line comes here)
  size_t comma_count = 0;
};

Cuts CutsOf(std::string_view line) {
  Cuts cuts;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ',' && cuts.comma_count < cuts.commas.size()) cuts.commas[cuts.comma_count++] = uint8_t(i + 1);
    else if (c == '(' && cuts.open == 0) cuts.open = i + 1;
    else if (c == ')' && cuts.close == 0) cuts.close = i + 1;
  }
  return cuts;
}

// ArgumentView for k = 0..5 from one look along the line, stopping at the
// first operand that cannot be split: its error, else 0. The line is at
// most kScriptLineBytes long (the check cuts it first).
int AllArguments(std::string_view line, std::array<std::string_view, 6>& op) {
  const Cuts cuts = CutsOf(line);
  const size_t limit = cuts.open ? cuts.open : line.size() + 1;
  Result<std::string_view> a = OperandBetween(line, cuts.open, cuts.close, limit);
  if (!a.ok()) return a.error;
  op[0] = a.value;
  if (line.size() < 6) {
    for (size_t k = 1; k < op.size(); ++k) op[k] = {};
    return 0;
  }
  // Operand k starts where operand k-1 ended (the command word ends at 6),
  // and ends at the first comma after its start.
  size_t end = 6, next_comma = 0;
  for (size_t k = 1; k < op.size(); ++k) {
    const size_t start = end;
    end = 0;
    if (start != 0) {
      while (next_comma < cuts.comma_count && cuts.commas[next_comma] <= start) ++next_comma;
      if (next_comma < cuts.comma_count) end = cuts.commas[next_comma];
    }
    a = OperandBetween(line, start, end, limit);
    if (!a.ok()) return a.error;
    op[k] = a.value;
  }
  return 0;
}

}  // namespace

Result<std::string> ScriptArgument(int k, std::string_view line) {
  Result<std::string_view> view = ArgumentView(k, line);
  return {std::string(view.value), view.error};
}

Result<int> ReadScriptNumber(std::string_view text) {
  NumberReader in(text);
  double value;
  if (in.Peek() == '&') {
    in.Next();
    if (in.Accept('H')) value = ReadRadix(in, 16);
    else if (in.Accept('O')) value = ReadRadix(in, 8);
    else value = 0;
  } else {
    value = ReadDecimal(in);
  }
  double rounded = std::nearbyint(value);  // the default rounding is half to even
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) return {0, kAbandonOverflow};
  return {int(rounded)};
}


LineCheck CheckScriptLine(std::string& line, const FileProbe& exists) {
  LineCheck out;
  if (line.size() > kScriptLineBytes) {
    line.resize(kScriptLineBytes);
    out.cut = true;
  }
  if (line.starts_with(':') || line.starts_with("#:")) line += '.';
  if (!line.starts_with("##")) return out;
  std::array<std::string_view, 6> op;
  if (int e = AllArguments(line, op)) {
    out.abandon = e;
    return out;
  }
  const uint64_t word = WordKey(std::string_view(line).substr(0, 6));
  for (size_t k = 0; k < kCommands.size(); ++k) {
    if (!Matches(k, word)) continue;
    const Command& command = kCommands[k];
    std::string missing;
    out.error = RunCheck(command.check, op, line, exists, missing, out.abandon);
    if (out.abandon) out.error = kNone;
    if (out.error == kNoFile) out.missing_file = std::move(missing);
    return out;
  }
  out.error = kNotCommand;
  return out;
}

Result<std::string> FileNamedByLine(std::string_view line) {
  std::string_view word = line.substr(0, 6);
  int operand = 0;
  const char* ext = nullptr;
  bool upper = false;
  if (word == "##문서"_j)
    operand = 1, ext = ".MSG";
  else if (word == "##음성"_j)
    operand = 1, ext = ".VOC";
  else if (word == "##문제"_j)
    operand = 4, ext = ".DAT", upper = true;
  if (!ext) return {};
  Result<std::string> name = ScriptArgument(operand, line);
  if (!name.ok()) return name;
  return {(upper ? UpperAscii(name.value) : name.value) + ext};
}

}  // namespace vex
