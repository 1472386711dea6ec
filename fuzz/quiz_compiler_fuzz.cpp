// The quiz compiler (NAME.TXT to NAME.DAT) on any text.
#include <cstring>

#include "converter/core/text_compilers.h"
#include "fuzz/fuzz_support.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto dir = fuzz::FreshDir("quiz_compiler");
  fuzz::PutFile(dir / "FUZZ.TXT", bytes);
  Dos dos(dir);
  std::vector<std::string> lines = fuzz::LinesOf(dos, "FUZZ.TXT");
  for (const auto& line : lines) IsQuestionLine(line);
  TextRun run = CompileQuizLines(lines, {});
  FUZZ_CHECK(run.end == RunEnd::Done);
  // Even a text without questions yields the header; this size check comes before memcmp reads the
  // start of the output.
  FUZZ_CHECK(run.bytes.size() >= kQuizHeaderBytes);
  FUZZ_CHECK(std::memcmp(run.bytes.data(), kQuizSignature.data(), kQuizSignature.size()) == 0);
  FUZZ_CHECK(run.counters.questions <= run.counters.total);

  // CompileQuiz compiles the decoded text, so its bytes are compared with a run over
  // decoded.lines, not with the one above.
  DecodedLines decoded = DecodeTextLines(lines);
  TextFileRun file_run = CompileQuiz(dos, "FUZZ", {});
  FUZZ_CHECK(file_run.text_fault.has_value() == !decoded.ok());
  // A text that fails to decode must leave no FUZZ.DAT behind.
  if (!decoded.ok())
    FUZZ_CHECK(!dos.IsFile("FUZZ.DAT"));
  else if (file_run.file_error == 0 && size > 0)
    FUZZ_CHECK(file_run.run.bytes == CompileQuizLines(decoded.lines, {}).bytes);
  return 0;
}
