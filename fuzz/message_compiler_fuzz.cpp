// The message compiler (NAME.TXT to NAME.MSG) on any text.
#include "converter/core/text_compilers.h"
#include "fuzz/fuzz_support.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto dir = fuzz::FreshDir("message_compiler");
  fuzz::PutFile(dir / "FUZZ.TXT", bytes);
  Dos dos(dir);
  std::vector<std::string> lines = fuzz::LinesOf(dos, "FUZZ.TXT");
  TextRun run = CompileMessageLines(lines, {});
  FUZZ_CHECK(run.end == RunEnd::Done);
  FUZZ_CHECK(run.bytes.size() == size_t(run.counters.stored) * kMsgRecordBytes);
  FUZZ_CHECK(run.counters.stored <= run.counters.total && run.counters.total <= int(lines.size()));

  // The file run compiles the text as decoded (UTF-8 turned into Johab),
  // and a text that is neither encoding leaves no output at all.
  DecodedLines decoded = DecodeTextLines(lines);
  TextFileRun file_run = CompileMessages(dos, "FUZZ", {});
  FUZZ_CHECK(file_run.text_fault.has_value() == !decoded.ok());
  if (!decoded.ok()) {
    FUZZ_CHECK(!dos.IsFile("FUZZ.MSG"));
  } else if (file_run.file_error == 0 && size > 0) {
    TextRun expected = CompileMessageLines(decoded.lines, {});
    FUZZ_CHECK(file_run.run.bytes == expected.bytes);
    auto written = dos.ReadAll("FUZZ.MSG");
    if (written.ok()) FUZZ_CHECK(written.value == expected.bytes);
  }
  return 0;
}
