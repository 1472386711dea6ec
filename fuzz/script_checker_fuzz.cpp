// The script checker, operand splitter and number reader on any lines.
#include "converter/core/script_checker.h"
#include "fuzz/fuzz_support.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto dir = fuzz::FreshDir("script_checker");
  fuzz::PutFile(dir / "FUZZ.TXT", std::string_view(reinterpret_cast<const char*>(data), size));
  Dos dos(dir);
  // Every name of an odd length "exists", so both answers are tried.
  FileProbe exists = [](std::string_view name) { return name.size() % 2 == 1; };
  for (std::string line : fuzz::LinesOf(dos, "FUZZ.TXT")) {
    std::string original = line;
    IsCommentLine(line);
    IsLabelLine(line);
    for (int k = 0; k <= 5; ++k) {
      Result<std::string> arg = ScriptArgument(k, line);
      if (arg.ok()) {
        FUZZ_CHECK(arg.value.size() <= line.size());
        Result<int> n = ReadScriptNumber(arg.value);
        if (n.ok()) FUZZ_CHECK(n.value >= -32768 && n.value <= 32767);
      }
    }
    LineCheck check = CheckScriptLine(line, exists);
    FUZZ_CHECK(line.size() <= kScriptLineBytes + 1);
    FUZZ_CHECK(check.cut == (original.size() > kScriptLineBytes));
    FUZZ_CHECK(check.error >= 0 && check.error <= script_error::kNoFile);
    ScriptErrorMessage(check.error);
  }
  return 0;
}
