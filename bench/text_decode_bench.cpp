// The two steps every script compiler takes before it sees a line: cutting
// the file's bytes into lines and deciding (and checking) their encoding,
// on the quiz and message texts of the compiler benchmarks (30,000 lines,
// Johab) and on the same quiz text as UTF-8. bytes_per_second is what to
// compare with the machine's memory speed.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "hangul/text/johab.h"
#include "hangul/text/text_encoding.h"
#include "platform/base/files.h"

namespace vex {
namespace {

std::string CrLfText(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// As in compilers_io_bench: a label, a question and three answers.
std::string QuizText() {
  std::vector<std::string> lines;
  for (int k = 0; k < 30000; ++k) {
    switch (k % 5) {
      case 0: lines.push_back(":Q" + std::to_string(k)); break;
      case 1: lines.push_back(std::string("다음 중 맞는 것은 무엇일까요? "_j) + std::to_string(k)); break;
      default: lines.push_back(std::string("답 "_j) + std::to_string(k % 5) + "   "); break;
    }
  }
  return CrLfText(lines);
}

std::string MessageText() {
  std::vector<std::string> lines;
  for (int k = 0; k < 30000; ++k) {
    if (k % 10 == 9) lines.push_back("' comment " + std::to_string(k));
    else lines.push_back(std::string("안녕하세요, 용사여! 메시지 번호 "_j) + std::to_string(k));
  }
  return CrLfText(lines);
}

std::string Utf8QuizText() {
  TextConverter c;
  TextFault fault;
  return *c.ToUtf8(QuizText(), fault);
}

const std::string& Text(int which) {
  static const std::string texts[] = {QuizText(), MessageText(), Utf8QuizText()};
  return texts[which];
}

void Label(benchmark::State& state) {
  static const char* names[] = {"quiz", "messages", "utf8_quiz"};
  state.SetLabel(names[state.range(0)]);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Text(int(state.range(0))).size()));
}

void BM_SplitLineFile(benchmark::State& state) {
  const std::string& text = Text(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(SplitLineFile(text).data());
  Label(state);
}
BENCHMARK(BM_SplitLineFile)->DenseRange(0, 2);

void BM_DecodeTextViews(benchmark::State& state) {
  const std::string& text = Text(int(state.range(0)));
  const std::vector<std::string_view> lines = SplitLineFile(text);
  for (auto _ : state) benchmark::DoNotOptimize(DecodeTextViews(text, lines).lines.data());
  Label(state);
}
BENCHMARK(BM_DecodeTextViews)->DenseRange(0, 2);

void BM_FirstNonJohab(benchmark::State& state) {
  const std::string& text = Text(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FirstNonJohab(text));
  Label(state);
}
BENCHMARK(BM_FirstNonJohab)->Arg(0)->Arg(1);

void BM_IsUtf8(benchmark::State& state) {
  const std::string& text = Text(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(IsUtf8(text));
  Label(state);
}
BENCHMARK(BM_IsUtf8)->Arg(2);

}  // namespace
}  // namespace vex
