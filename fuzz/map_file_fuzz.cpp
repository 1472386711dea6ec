// Stage maps (NAME.MAP) from any bytes, alone and through the map loader.
#include "fuzz/fuzz_support.h"
#include "map_editor/core/map_file.h"
#include "map_editor/core/map_storage.h"

using namespace vex;

namespace {

// Shared by both routes into a document, the direct decode and the loader, so neither may yield
// one that the encoders cannot take.
void CheckDocument(const MapDocument& doc) {
  FUZZ_CHECK(MapDocument::InGrid(doc.start_row, doc.start_column));
  FUZZ_CHECK(doc.Tile(doc.start_row, doc.start_column) == kStartTile);
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) FUZZ_CHECK(doc.Tile(r, c) >= 0 && doc.Tile(r, c) <= kStartTile);
  FUZZ_CHECK(EncodeMap(doc).size() == kMapFileBytes);
  EncodePos(doc);
  FUZZ_CHECK(EncodeAsc(doc).size() == kAscLines);
  EncodeInf(doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  MapTitle(bytes);
  auto map = DecodeMap(bytes);
  // Length alone decides: a shorter file is refused, and bytes past kMapFileBytes do not change
  // the verdict.
  FUZZ_CHECK(map.has_value() == (size >= kMapFileBytes));
  if (map) {
    TileCounts counts = StoredTileCounts(*map);
    long total = 0;
    for (int n : counts) total += n;
    FUZZ_CHECK(total <= long(kMapRows * kMapColumns) + 1);
    CheckDocument(BuildDocument(*map, {}, "FUZZ"));
  }

  // Through the loader, with small config lists so the limits come into play.
  auto dir = fuzz::FreshDir("map_file");
  fuzz::PutFile(dir / "FUZZ.MAP", std::string_view(reinterpret_cast<const char*>(data), size));
  Dos dos(dir);
  // The first byte gives 0 to 3 music entries, so 7 gives 3 and 8 gives 0; an empty input has no
  // byte to read.
  int music_count = size > 0 ? data[0] % 4 : 0;
  Result<LoadedMap> loaded = LoadMap(dos, "FUZZ", music_count, 3);
  if (loaded.ok()) {
    CheckDocument(loaded.value.doc);
    // Music may be 0 even with an empty list, while tile sets count from 1 up to the 3 passed to
    // LoadMap.
    FUZZ_CHECK(loaded.value.doc.music >= 0 && loaded.value.doc.music <= music_count);
    FUZZ_CHECK(loaded.value.doc.tile_set >= 1 && loaded.value.doc.tile_set <= 3);
    // What was loaded saves and loads back the same.
    FUZZ_CHECK(SaveMap(dos, loaded.value.doc, "AGAIN") == 0);
    Result<LoadedMap> again = LoadMap(dos, "AGAIN", music_count, 3);
    FUZZ_CHECK(again.ok());
    // Compares encoded bytes, so only what EncodeMap writes has to match.
    FUZZ_CHECK(EncodeMap(again.value.doc) == EncodeMap(loaded.value.doc));
  }
  return 0;
}
