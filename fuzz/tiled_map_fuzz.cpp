// Tiled maps (.tmx and .tmj) for vex import, from any bytes: either read
// fails in words (never by a throw), and a stage that converts to map
// files reads back from their bytes with every text, and exports and
// imports again as the same bytes on the disk.
#include "fuzz/fuzz_support.h"
#include "interop/tiled_formats.h"

using namespace vex;

namespace {

// The map files as they lie on the disk, and as the next read takes them.
std::vector<uint8_t> PosBytes(const StageFiles& files) { return CrLfBytes(files.pos); }
std::vector<std::string> PosLinesRead(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitLineFile({reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
    lines.emplace_back(line);
  return lines;
}

void Check(const std::optional<TiledStage>& stage) {
  if (!stage) return;
  StageFiles files = MapOfStage(*stage, "FUZZ");
  if (!files.ok()) return;
  const std::vector<uint8_t> pos = PosBytes(files);
  // What the import wrote reads back as every text it was given.
  std::vector<CellText> texts = DecodePos(PosLinesRead(pos));
  FUZZ_CHECK(texts.size() == stage->texts.size());
  std::string error;
  auto again = StageOfMap(*DecodeMap(files.map), texts, error);
  FUZZ_CHECK(again);
  for (const std::string& text : {EncodeTmx(*again), EncodeTmj(*again)}) {
    auto back = text.starts_with("<") ? DecodeTmx(text, error) : DecodeTmj(text, error);
    FUZZ_CHECK(back);
    StageFiles same = MapOfStage(*back, "FUZZ");
    FUZZ_CHECK(same.ok() && same.map == files.map && PosBytes(same) == pos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto tmx = DecodeTmx(text, error);
  FUZZ_CHECK(tmx || !error.empty());
  Check(tmx);
  error.clear();
  auto tmj = DecodeTmj(text, error);
  FUZZ_CHECK(tmj || !error.empty());
  Check(tmj);
  return 0;
}
