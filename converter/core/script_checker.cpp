#include "converter/core/script_checker.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/base/simd.h"

#include "hangul/text/johab.h"
#include "platform/base/byte_runs.h"
#include "platform/base/text.h"

namespace vex {
namespace {

using namespace script_error;

// The first byte alone decides, so "+5" passes while "5" and an empty operand do not.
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

// The command of a word, found in a small table of the words' keys (the
// ten number commands each have their own key there) instead of a look
// along all 28: every command line of a script is looked up.
class CommandIndex {
 public:
  constexpr CommandIndex() {
    for (size_t k = 0; k < kCommands.size(); ++k) {
      if (kCommandKeys[k] != WordKey(kNumberFirst)) {
        Put(kCommandKeys[k], k);
        continue;
      }
      for (uint64_t key = WordKey(kNumberFirst); key <= WordKey(kNumberLast); key += 1u << 8) Put(key, k);
    }
  }
  // The command's place in kCommands, or kNone.
  constexpr size_t Find(uint64_t word) const {
    for (size_t at = SlotOf(word);; at = (at + 1) % kSlots) {
      if (keys_[at] == word) return commands_[at];
      if (keys_[at] == 0) return kNone;
    }
  }
  static constexpr size_t kNone = kCommands.size();

 private:
  static constexpr size_t kSlots = 128;  // at most 37 keys
  static constexpr size_t SlotOf(uint64_t key) { return size_t((key * 0x9E3779B97F4A7C15ull) >> 57); }
  constexpr void Put(uint64_t key, size_t command) {
    size_t at = SlotOf(key);
    while (keys_[at] != 0) at = (at + 1) % kSlots;
    keys_[at] = key;
    commands_[at] = command;
  }
  std::array<uint64_t, kSlots> keys_{};  // 0: empty (no word's key is 0: the length is in it)
  std::array<size_t, kSlots> commands_{};
};

constexpr CommandIndex kCommandIndex;

// A line's six operands as places in the line: two bytes each, so that
// making room for them on every line costs nothing (six views were a
// 96-byte fill for every command line).
class Operands {
 public:
  // `filled`: bit i for each byte i of the line that is not a blank.
  Operands(std::string_view line, uint64_t filled) : line_(line), filled_(filled) {}
  // Operand k with its blanks trimmed, found from the mask when it is
  // asked for: a check looks at one or two of the six.
  std::string_view operator[](size_t k) const {
    const Place p = at_[k];
    const uint64_t bytes = ((uint64_t(1) << (p.start + p.size)) - 1) & ~((uint64_t(1) << p.start) - 1);
    const uint64_t kept = filled_ & bytes;
    if (kept == 0) return {};
    const size_t first = size_t(std::countr_zero(kept)), last = size_t(63 - std::countl_zero(kept));
    return line_.substr(first, last - first + 1);
  }
  // Operand k as it is cut from the line, blanks and all.
  void Set(size_t k, size_t start, size_t size) { at_[k] = Place{uint8_t(start), uint8_t(size)}; }

 private:
  struct Place {
    uint8_t start = 0, size = 0;
  };
  std::string_view line_;
  uint64_t filled_;
  std::array<Place, 6> at_{};
};

// Applies one check; returns the error code, or sets `abandon`.
// A missing file's name goes into `missing`, as the message names it.
// `found(operand, ext)` tells whether the file operand + ext is there.
template <class Found>
int RunCheck(Check check, const Operands& op, std::string_view line, Found found, std::string& missing,
             int& abandon) {
  auto exists = [&](std::string_view operand, std::string_view ext) {
    if (found(operand, ext)) return true;
    missing = UpperAscii(std::string(operand).append(ext));
    return false;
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

// Where a line's operands are cut: its first "(" and ")" and its commas,
// found in one look along the line without a branch per byte. Bit i of a
// mask stands for byte i, that is position i + 1. The line is at most
// kScriptLineBytes long (the check cuts it first), so a mask holds it.
struct Cuts {
  uint64_t commas = 0, opens = 0, closes = 0, blanks = 0;
};
static_assert(kScriptLineBytes < 64, "a line's bytes fit the masks");

#if VEX_SSE2
// Sixteen bytes at a time; the last block overlaps the one before it (a
// byte seen twice sets the same bit twice). Lines under 16 bytes go byte
// by byte.
void CutsOfBlock(const char* p, size_t at, Cuts& cuts) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
  const auto bits = [&v](char c) { return uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))))); };
  cuts.commas |= bits(',') << at;
  cuts.opens |= bits('(') << at;
  cuts.closes |= bits(')') << at;
  cuts.blanks |= bits(' ') << at;
}
#endif

Cuts CutsOf(std::string_view line) {
  Cuts cuts;
#if VEX_SSE2
  if (line.size() >= 16) {
    size_t at = 0;
    for (; at + 16 < line.size(); at += 16) CutsOfBlock(line.data(), at, cuts);
    CutsOfBlock(line.data(), line.size() - 16, cuts);
    return cuts;
  }
#endif
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    cuts.commas |= uint64_t(c == ',') << i;
    cuts.opens |= uint64_t(c == '(') << i;
    cuts.closes |= uint64_t(c == ')') << i;
    cuts.blanks |= uint64_t(c == ' ') << i;
  }
  return cuts;
}

// The 1-based position of the lowest bit, 0 for none.
size_t FirstPosition(uint64_t mask) { return mask ? size_t(std::countr_zero(mask)) + 1 : 0; }

// Where one operand lies, from where the scan found it starting and ending
// (positions from 1, 0 for none): untrimmed, as bytes start to end - 2.
struct Cut {
  int error = 0;
  size_t start = 0, size = 0;
};
Cut CutBetween(size_t start, size_t end, size_t limit) {
  if (start > 0 && end == 0) end = limit;
  if (start == 0 || end == 0) return {};
  if (end <= start) return {kAbandonSplit};
  return {0, start, end - 1 - start};
}

// The bits of the line's bytes that are not blanks.
uint64_t FilledBytes(std::string_view line, const Cuts& cuts) {
  return ~cuts.blanks & ((uint64_t(1) << line.size()) - 1);
}

// ArgumentView for k = 0..5 from one look along the line, stopping at the
// first operand that cannot be split: its error, else 0.
int AllArguments(std::string_view line, const Cuts& cuts, Operands& op) {
  const size_t open = FirstPosition(cuts.opens);
  const size_t limit = open ? open : line.size() + 1;
  Cut cut = CutBetween(open, FirstPosition(cuts.closes), limit);
  if (cut.error) return cut.error;
  op.Set(0, cut.start, cut.size);
  if (line.size() < 6) return 0;  // the others stay empty
  // Operand k starts where operand k-1 ended (the command word ends at 6),
  // and ends at the first comma after its start (position start + 1 on,
  // which is bit `start` on).
  size_t end = 6;
  for (size_t k = 1; k < 6; ++k) {
    const size_t start = end;
    end = start == 0 ? 0 : FirstPosition(cuts.commas >> start << start);
    cut = CutBetween(start, end, limit);
    if (cut.error) return cut.error;
    op.Set(k, cut.start, cut.size);
  }
  return 0;
}

}  // namespace

LineCheck CheckScriptLine(std::string& line, const FileProbe& exists) {
  LineCheck out;
  if (line.size() > kScriptLineBytes) {
    line.resize(kScriptLineBytes);
    out.cut = true;
  }
  if (line.starts_with(':') || line.starts_with("#:")) line += '.';
  LineCheck command = CheckUnchangedLine(line, exists);
  command.cut = out.cut;
  return command;
}

namespace {

// The check of a command line, with `found` as RunCheck takes it.
template <class Found>
CommandCheck CheckCommand(std::string_view line, Found found, std::string& missing_file) {
  if (!BeginsWith(line, '#', '#')) return {};
  const Cuts cuts = CutsOf(line);
  Operands op(line, FilledBytes(line, cuts));
  if (int e = AllArguments(line, cuts, op)) return {kNone, e};
  const size_t k = kCommandIndex.Find(WordKey(line.substr(0, 6)));
  if (k == CommandIndex::kNone) return {kNotCommand, 0};
  std::string missing;
  int abandon = 0;
  const int error = RunCheck(kCommands[k].check, op, line, found, missing, abandon);
  if (abandon) return {kNone, abandon};
  if (error == kNoFile) missing_file = std::move(missing);
  return {error, 0};
}

}  // namespace

LineCheck CheckUnchangedLine(std::string_view line, const FileProbe& exists) {
  LineCheck out;
  const auto found = [&exists](std::string_view operand, std::string_view ext) {
    return exists(std::string(operand).append(ext));
  };
  const CommandCheck check = CheckCommand(line, found, out.missing_file);
  out.error = check.error;
  out.abandon = check.abandon;
  return out;
}

CommandCheck CheckUnchangedCommand(std::string_view line, KnownFiles& files, std::string& missing_file) {
  const auto found = [&files](std::string_view operand, std::string_view ext) { return files.Exists(operand, ext); };
  return CheckCommand(line, found, missing_file);
}

std::optional<KnownFiles::Short> KnownFiles::ShortOf(std::string_view operand, std::string_view ext) {
  const size_t n = operand.size(), e = ext.size();
  if (n + e > 16 || e > 8) return std::nullopt;
  // Both parts are read where they lie (the operand in its line): a name
  // put together on the stack and read back as words waited on its stores.
  unsigned __int128 key = PaddedWord(operand.data(), std::min<size_t>(n, 8));
  if (n > 8) key |= static_cast<unsigned __int128>(PaddedWord(operand.data() + 8, n - 8)) << 64;
  if (e > 0) key |= static_cast<unsigned __int128>(PaddedWord(ext.data(), e)) << (8 * n);
  return Short{uint64_t(key), uint64_t(key >> 64), uint32_t(n + e)};
}

bool KnownFiles::Exists(std::string_view operand, std::string_view ext) {
  const std::optional<Short> key = ShortOf(operand, ext);
  if (key)
    for (const auto& [known, found] : few_)
      if (known == *key) return found;
  std::string name = std::string(operand).append(ext);
  if (auto at = many_.find(name); at != many_.end()) return at->second;
  const bool found = probe_(name);
  if (key && few_.size() < kFew) few_.emplace_back(*key, found);
  else many_.emplace(std::move(name), found);
  return found;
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
  // A split failure is passed on, so callers must test ok() before taking an empty name to mean
  // that the line names no file.
  if (!name.ok()) return name;
  return {(upper ? UpperAscii(name.value) : name.value) + ext};
}

}  // namespace vex
