// The mini text editor's work file (NAME.$$$) from any bytes, edited a
// little and turned back into NAME.TXT. The first byte chooses the edits.
#include "fuzz/fuzz_support.h"
#include "map_editor/core/map_storage.h"
#include "map_editor/core/work_file.h"

using namespace vex;

namespace {

void CheckText(const WorkText& work) {
  int lines = work.LineCount();
  FUZZ_CHECK(lines >= 0 && lines <= work.Records());
  auto text = work.ToLines();
  FUZZ_CHECK(text.size() == size_t(lines));
  for (const auto& line : text) FUZZ_CHECK(line.size() <= kWorkRecordBytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t edits = data[0];
  std::vector<uint8_t> bytes(data + 1, data + size);
  WorkText work(bytes);
  CheckText(work);
  for (int k = 0; k <= work.Records() + 1; ++k) {
    FUZZ_CHECK(work.Record(k).size() == kWorkRecordBytes || k < 1);
    work.IsDeletionMark(k);
  }

  int count = std::max(1, work.LineCount());
  for (int step = 0; step < 4; ++step) {
    int at = 1 + (edits >> (2 * step)) % (count + 1);
    if ((edits >> step) & 1)
      count = work.InsertEmpty(count, std::min(at, count + 1));
    else
      count = work.Delete(count, std::min(at, count));
    FUZZ_CHECK(count >= 1);
    CheckText(work);
  }
  work.SetRecord(count + 1, "##MSG 1");

  auto dir = fuzz::FreshDir("work_file");
  fuzz::PutFile(dir / "FUZZ.$$$", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  Dos dos(dir);
  Result<WorkText> loaded = LoadWorkFile(dos, "FUZZ");
  if (!loaded.ok()) return 0;
  CheckText(loaded.value);
  bool plain = std::none_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == '\r' || b == '\n' || b == 0x1A; });
  if (SaveMapTextFile(dos, "FUZZ") == 0 && !bytes.empty() && plain) {
    // NAME.TXT holds exactly the work file's lines (unless a record holds
    // line-end bytes of its own).
    auto txt = dos.ReadLines("FUZZ.TXT");
    if (txt.ok()) FUZZ_CHECK(txt.value == loaded.value.ToLines());
  }
  return 0;
}
