// Cell texts (NAME.POS) from any bytes, beside a valid map.
#include "fuzz/fuzz_support.h"
#include "map_editor/core/map_file.h"
#include "map_editor/core/map_storage.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto dir = fuzz::FreshDir("pos_file");
  MapDocument blank;
  blank.Reset();
  blank.file_name = "FUZZ";
  // A blank document is encoded to give LoadMap a well-formed FUZZ.MAP, so only the POS bytes vary
  // between runs.
  std::vector<uint8_t> map = EncodeMap(blank);
  fuzz::PutFile(dir / "FUZZ.MAP", std::string_view(reinterpret_cast<const char*>(map.data()), map.size()));
  fuzz::PutFile(dir / "FUZZ.POS", bytes);
  Dos dos(dir);
  std::vector<std::string> lines = fuzz::LinesOf(dos, "FUZZ.POS");
  for (const auto& line : lines) ParsePosition(line);
  std::vector<CellText> texts = DecodePos(lines);
  // Allows one text per two lines plus one: 5 lines permit 5 / 2 + 1 = 3 texts.
  FUZZ_CHECK(texts.size() <= lines.size() / 2 + 1);
  Result<LoadedMap> loaded = LoadMap(dos, "FUZZ", 0, 1);
  // Bad cell texts must not stop a valid map from loading.
  FUZZ_CHECK(loaded.ok());
  const MapDocument& doc = loaded.value.doc;
  // The texts that loaded save and load back unchanged.
  FUZZ_CHECK(SaveMap(dos, doc, "AGAIN") == 0);
  Result<LoadedMap> again = LoadMap(dos, "AGAIN", 0, 1);
  FUZZ_CHECK(again.ok());
  // The reference is the loaded document, not the input, so bytes dropped on loading do not count.
  FUZZ_CHECK(EncodePos(again.value.doc) == EncodePos(doc));
  EncodeInf(doc);
  EncodeAsc(doc);
  return 0;
}
