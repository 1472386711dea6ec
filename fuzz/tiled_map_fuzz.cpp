// Tiled maps (.tmx and .tmj) for vex import, from any bytes: either read
// fails in words, and a stage that converts to map files exports and
// imports again as the same files.
#include "fuzz/fuzz_support.h"
#include "interop/tiled_formats.h"

using namespace vex;

namespace {

void Check(const std::optional<TiledStage>& stage) {
  if (!stage) return;
  StageFiles files = MapOfStage(*stage, "FUZZ");
  if (!files.ok()) return;
  std::string error;
  auto again = StageOfMap(*DecodeMap(files.map), DecodePos(files.pos), error);
  FUZZ_CHECK(again);
  for (const std::string& text : {EncodeTmx(*again), EncodeTmj(*again)}) {
    auto back = text.starts_with("<") ? DecodeTmx(text, error) : DecodeTmj(text, error);
    FUZZ_CHECK(back);
    StageFiles same = MapOfStage(*back, "FUZZ");
    FUZZ_CHECK(same.ok() && same.map == files.map && same.pos == files.pos);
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
