// The data compiler (NAME.POS + NAME.TXT to NAME.INX, NAME.VEX, NAME.ERR)
// on any input: the cell texts, the part mark, then the script.
#include "converter/core/stage_compiler.h"
#include "fuzz/fuzz_support.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parts = fuzz::SplitParts(data, size, 2);
  auto dir = fuzz::FreshDir("stage_compiler");
  fuzz::PutFile(dir / "FUZZ.POS", parts[0]);
  fuzz::PutFile(dir / "FUZZ.TXT", parts[1]);
  Dos dos(dir);
  std::vector<CellText> positions = DecodePos(fuzz::LinesOf(dos, "FUZZ.POS"));
  std::vector<std::string> script = fuzz::LinesOf(dos, "FUZZ.TXT");
  FileProbe exists = [](std::string_view name) { return !name.empty() && name[0] != 'X'; };

  StageRun run = CompileStageLines(positions, script, exists, {});
  FUZZ_CHECK(run.counters.stored == int(run.script.size()));
  FUZZ_CHECK(run.counters.total <= int(script.size()));
  FUZZ_CHECK(int(run.index.size()) == run.counters.index_records);
  for (const InxRecord& r : run.index) {
    FUZZ_CHECK(r.text.size() <= kInxTextBytes);
    FUZZ_CHECK(r.section_start >= 0 && r.section_start <= run.counters.stored);
  }
  std::vector<uint8_t> inx = EncodeInx(run.index);
  FUZZ_CHECK(inx.size() == run.index.size() * kInxRecordBytes);
  std::vector<InxRecord> decoded = DecodeInx(inx);
  FUZZ_CHECK(decoded.size() == run.index.size());
  FUZZ_CHECK(EncodeVex(run.script).size() == run.script.size() * kVexRecordBytes);
  FUZZ_CHECK(int(run.error_lines.size()) <= run.counters.errors + 1 || run.end != RunEnd::Done);

  // The same through the files, with a cancel after a few stored lines.
  (void)CheckStageInputs(dos, "FUZZ");  // any answer will do; it must only not fail hard
  StageHooks hooks;
  hooks.stored = [](const StageCounters& c) { return c.stored < 40; };
  StageFileRun file_run = CompileStage(dos, "FUZZ", hooks);
  if (file_run.file_error == 0 && file_run.run.end == RunEnd::Done) {
    FUZZ_CHECK(file_run.run.counters.stored == run.counters.stored);
    auto written = dos.ReadAll("FUZZ.INX");
    FUZZ_CHECK(written.ok() || run.index.empty());
    if (written.ok()) FUZZ_CHECK(written.value == inx);
  }
  return 0;
}
