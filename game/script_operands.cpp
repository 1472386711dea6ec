#include "game/script_operands.h"

#include <cmath>

namespace vex {
namespace {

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

std::string_view Trimmed(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// ScriptArgument as a view into the line, for the checks of every line.
Result<std::string_view> ArgumentViewOf(int k, std::string_view line) {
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

}  // namespace

Result<std::string_view> ScriptArgumentView(int k, std::string_view line) { return ArgumentViewOf(k, line); }

Result<std::string> ScriptArgument(int k, std::string_view line) {
  Result<std::string_view> view = ArgumentViewOf(k, line);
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


}  // namespace vex
