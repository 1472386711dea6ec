// Quiz files (NAME.DAT) from any bytes, as ##문제 lines read them: every
// question begins with its label line, and the records lie in file order.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "game/text_records.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QuizRead read = DecodeQuiz(std::vector<uint8_t>(data, data + size));
  int64_t last = 0;
  for (const QuizRecord& r : read.quiz.records) {
    FUZZ_CHECK(r.position > last && r.position <= int64_t(size));
    FUZZ_CHECK(r.length <= 255 && r.position + int64_t(r.length) <= int64_t(size));
    last = r.position;
  }
  FUZZ_CHECK(read.quiz.questions.size() <= read.quiz.index.size());
  for (const auto& q : read.quiz.questions) FUZZ_CHECK(!q.empty());
  return 0;
}
