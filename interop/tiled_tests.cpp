/*
 * Checks that a stage survives both Tiled formats and that edited, re-encoded or unfit maps are
 * taken or refused as meant. Tests usually start from Sample(), which FilesOf turns into file
 * contents and StageOf into a stage; they encode that, change the XML with ReplaceOnce or the JSON
 * through its tree, and decode the result. The searched snippets are literal pieces of the
 * encoders' output, so a change in attribute order or spelling there breaks these tests. Refusals
 * are checked by a part of their wording.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

#include "hangul/text/johab.h"
#include "interop/tiled_data.h"
#include "interop/tiled_formats.h"

#include <nlohmann/json.hpp>

namespace vex {
namespace {

std::string S(std::string_view v) { return std::string(v); }

// Every tile number a map holds (0-22), texts of every kind, a title with
// Korean and the font's symbols, and numbers away from their defaults.
MapDocument Sample() {
  MapDocument doc;
  doc.title = S("초원 마을 "_j) + "\xD4\x82";
  // The formula runs through all 23 numbers along a row and begins the map with 8, 9, which later
  // tests look for in the CSV.
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) doc.SetTile(r, c, (r * 7 + c) % 23);
  // The start is the last cell of the map. Its marker object is exported at x 560 and y 800, the
  // text that the dragging test searches for.
  doc.start_column = 36;
  doc.start_row = 50;
  doc.SetTile(50, 36, kStartTile);
  doc.tile_set = 3;
  doc.music = 2;
  doc.background = 9;
  doc.SetText(1, 1, S("##워프 12,7"_j));
  doc.SetText(7, 12, S("문지기"_j));
  // Quotes, an ampersand and angle brackets make both formats escape the text.
  doc.SetText(50, 36, "boss, \"x\" <&>");
  doc.SetText(20, 5, S("가나다라마바사아자차"_j));  // 20 bytes: the most a cell holds
  return doc;
}

struct Files {
  std::vector<uint8_t> map;
  std::vector<std::string> pos;
};

Files FilesOf(const MapDocument& doc) { return {EncodeMap(doc), EncodePos(doc)}; }

// Uses EXPECT because ASSERT cannot stand in a function that returns a value; on failure an empty
// stage goes back and the test runs on.
TiledStage StageOf(const Files& f) {
  std::string error;
  auto stage = StageOfMap(*DecodeMap(f.map), DecodePos(f.pos), error);
  EXPECT_TRUE(stage) << error;
  return stage.value_or(TiledStage{});
}

TEST(TiledMaps, BothFormatsBringTheMapFilesBackByteForByte) {
  Files files = FilesOf(Sample());
  TiledStage stage = StageOf(files);
  using Encode = std::string (*)(const TiledStage&);
  using Decode = std::optional<TiledStage> (*)(std::string_view, std::string&);
  // The first pair spells out its type so that the braced second one can take it.
  for (auto [encode, decode] : {std::pair<Encode, Decode>{EncodeTmx, DecodeTmx}, {EncodeTmj, DecodeTmj}}) {
    std::string error;
    auto back = decode(encode(stage), error);
    ASSERT_TRUE(back) << error;
    StageFiles written = MapOfStage(*back, "SAMPLE");
    ASSERT_TRUE(written.ok()) << written.error;
    // Compares the files' contents rather than the stages, so a loss on the way to the stage shows
    // as well as one in the Tiled format.
    EXPECT_EQ(written.map, files.map);
    EXPECT_EQ(written.pos, files.pos);
  }
}

// Changes the first match only. A snippet that is not found fails the test, since the case would
// otherwise run on the unchanged text.
std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The reverse of DecodeLayerData's base64 step. `put` takes 24 bits with the data at the top,
// writes `digits` characters and pads to four: one byte left over needs 2 digits, two need 3. "M"
// alone is 0x4D0000 and gives "TQ==".
std::string Base64(const std::vector<uint8_t>& b) {
  static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  auto put = [&](uint32_t v, int digits) {
    for (int d = 0; d < 4; ++d) out += d < digits ? kDigits[(v >> (18 - 6 * d)) & 63] : '=';
  };
  size_t k = 0;
  // Written as k + 2 < size because size - 2 would wrap round for fewer than two bytes.
  for (; k + 2 < b.size(); k += 3) put(uint32_t(b[k]) << 16 | uint32_t(b[k + 1]) << 8 | b[k + 2], 4);
  if (b.size() - k == 1) put(uint32_t(b[k]) << 16, 2);
  if (b.size() - k == 2) put(uint32_t(b[k]) << 16 | uint32_t(b[k + 1]) << 8, 3);
  return out;
}

// The layer as Tiled writes it with another layer format chosen.
TEST(TiledMaps, LayersInBase64ZlibAndGzipRead) {
  TiledStage stage = StageOf(FilesOf(Sample()));
  std::vector<uint8_t> raw;
  // Four bytes a cell, the low one first, as the decoder puts them together: tile 22 becomes 0x16,
  // 0, 0, 0.
  for (int t : stage.tiles)
    for (int b = 0; b < 4; ++b) raw.push_back(uint8_t(uint32_t(t) >> (8 * b)));
  // `window` also picks the wrapper: 15 gives a zlib header, and 16 more gives a gzip one.
  auto compressed = [&](int window) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, window, 8, Z_DEFAULT_STRATEGY);
    // compressBound allows for the zlib wrapper; the 64 spare bytes cover the larger gzip header
    // and trailer, so one Z_FINISH call can finish.
    std::vector<uint8_t> out(compressBound(uLong(raw.size())) + 64);
    z.next_in = raw.data();
    z.avail_in = uInt(raw.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
  };
  struct Case {
    std::string compression;
    std::vector<uint8_t> bytes;
  };
  for (const Case& c : {Case{"", raw}, Case{"zlib", compressed(15)}, Case{"gzip", compressed(15 + 16)}}) {
    SCOPED_TRACE(c.compression);
    std::string error;
    auto gids = DecodeLayerData(Base64(c.bytes), "base64", c.compression, error);
    ASSERT_TRUE(gids) << error;
    TiledStage back;
    // With first numbers 1 and 22 the layer's numbers equal the tile numbers, so the tiles must
    // come back unchanged.
    ASSERT_TRUE(TilesOfGids(*gids, {1, 22}, back, error)) << error;
    EXPECT_EQ(back.tiles, stage.tiles);
  }
}

// What a user does in Tiled: paints a tile, drags the start, adds a text
// object by its name; flip bits on a tile do not change its number.
TEST(TiledMaps, ChangesMadeInTiledComeIn) {
  std::string tmx = EncodeTmx(StageOf(FilesOf(Sample())));
  // 2147483653 is 0x80000005, tile 5 with the top flip bit set, put in the second cell of row 1.
  tmx = ReplaceOnce(tmx, "encoding=\"csv\">\n8,9,", "encoding=\"csv\">\n8,2147483653,");
  // A tile object's y is its bottom edge. For a 16 x 16 marker the middle is now at (41, 56.5),
  // which is column 3, row 4.
  tmx = ReplaceOnce(tmx, "gid=\"22\" x=\"560\" y=\"800\"", "gid=\"22\" x=\"33\" y=\"64.5\"");
  // A plain object's y is its top edge, so this middle is (108, 48): column 7 and, exactly on the
  // line between two rows, the lower one, row 4. Without a text property its name is the text.
  tmx = ReplaceOnce(
      tmx, "</objectgroup>",
      "<object id=\"99\" name=\"새 이름\" x=\"100\" y=\"40\" width=\"16\" height=\"16\"/></objectgroup>");
  std::string error;
  auto stage = DecodeTmx(tmx, error);
  ASSERT_TRUE(stage) << error;
  EXPECT_EQ(stage->tiles[1], 5);
  EXPECT_EQ(stage->start_column, 3);
  EXPECT_EQ(stage->start_row, 4);
  StageFiles files = MapOfStage(*stage, "SAMPLE");
  ASSERT_TRUE(files.ok()) << files.error;
  // Reads the written files back, so the edits are checked in the map files too and not just in
  // the stage.
  MapDocument doc = BuildDocument(*DecodeMap(files.map), DecodePos(files.pos), "SAMPLE");
  EXPECT_EQ(doc.Text(4, 7), S("새 이름"_j));
  // Text and Tile take the row first. The sample had tile (4 * 7 + 3) % 23 = 8 here, so the marker
  // can only come from moving the start.
  EXPECT_EQ(doc.Tile(4, 3), kStartTile);
}

// Export writes an object's text as its name, its text property and its
// exported property; the one of name and text that moved since wins.
TEST(TiledMaps, TheEditedOneOfNameAndTextWins) {
  const std::string tmx = EncodeTmx(StageOf(FilesOf(Sample())));
  // The three places where the export holds the text of cell (12, 7); each case changes one or two
  // of them.
  const std::string name = "name=\"문지기\"", text = "name=\"text\" value=\"문지기\"",
                    exported = "name=\"exported\" value=\"문지기\"";
  struct Case {
    std::string tmx, text, refusal;
  };
  // In order: the name edited, the text edited, both edited alike, both edited differently, and
  // the name edited while `exported` is renamed away so that nothing can decide.
  const Case cases[] = {
      {ReplaceOnce(tmx, name, "name=\"경비병\""), "경비병", ""},
      {ReplaceOnce(tmx, text, "name=\"text\" value=\"경비병\""), "경비병", ""},
      {ReplaceOnce(ReplaceOnce(tmx, name, "name=\"경비병\""), text, "name=\"text\" value=\"경비병\""), "경비병", ""},
      {ReplaceOnce(ReplaceOnce(tmx, name, "name=\"경비\""), text, "name=\"text\" value=\"병사\""), "",
       "cell (12, 7): its name \"경비\" and its text property \"병사\" were both changed since export"},
      {ReplaceOnce(ReplaceOnce(tmx, name, "name=\"경비\""), exported, "name=\"other\" value=\"x\""), "",
       "disagree and nothing tells which was edited"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto stage = DecodeTmx(c.tmx, error);
    if (!c.refusal.empty()) {
      EXPECT_FALSE(stage);
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(stage) << error;
    auto at = std::find_if(stage->texts.begin(), stage->texts.end(),
                           [](const TiledStage::Text& t) { return t.column == 12 && t.row == 7; });
    ASSERT_NE(at, stage->texts.end());
    EXPECT_EQ(at->text, c.text);
  }
  // The same rule in JSON.
  nlohmann::json tmj = nlohmann::json::parse(EncodeTmj(StageOf(FilesOf(Sample()))));
  // Layer 1 is the object layer; layer 0 holds the tiles.
  for (auto& o : tmj["layers"][1]["objects"])
    if (o["name"] == "문지기") o["name"] = "경비병";
  std::string error;
  auto stage = DecodeTmj(tmj.dump(), error);
  ASSERT_TRUE(stage) << error;
  EXPECT_TRUE(std::any_of(stage->texts.begin(), stage->texts.end(),
                          [](const TiledStage::Text& t) { return t.text == "경비병"; }));
  // Property 0 is the object's text. The name was changed above and `exported` still holds the
  // first wording, so now all three differ and the object must be refused.
  for (auto& o : tmj["layers"][1]["objects"])
    if (o["name"] == "경비병") o["properties"][0]["value"] = "병사";
  // Cleared so that the words checked below can only come from this call.
  error.clear();
  EXPECT_FALSE(DecodeTmj(tmj.dump(), error));
  EXPECT_NE(error.find("both changed since export"), std::string::npos) << error;
}

// What a stage cannot hold is refused in words, in both formats; what it
// lacks is said as a warning.
TEST(TiledMaps, MapsOfAnotherShapeAreRefusedInWords) {
  const std::string tmx = EncodeTmx(StageOf(FilesOf(Sample())));
  const std::string layer_end = "</layer>";
  // Cuts the whole layer element out of the export, closing tag included, to paste it in again as
  // a second layer.
  std::string second_layer = tmx.substr(tmx.find("<layer"), tmx.find(layer_end) + layer_end.size() - tmx.find("<layer"));
  struct Case {
    std::string tmx, refusal;
  };
  const Case cases[] = {
      {ReplaceOnce(tmx, layer_end, layer_end + second_layer), "the map has 2 tile layers; a stage has one"},
      {ReplaceOnce(tmx, "<layer", "<tileset firstgid=\"23\" name=\"extra\" tilewidth=\"16\" tileheight=\"16\" "
                                  "tilecount=\"1\" columns=\"1\"/><layer"),
       "the map has 3 tilesets; a stage has two"},
      {ReplaceOnce(tmx, "width=\"36\" height=\"50\" tilewidth=\"16\"", "width=\"40\" height=\"30\" tilewidth=\"32\""),
       "the map is 40 x 30 cells of 32 x 16 pixels; a stage is 36 x 50 cells of 16 x 16"},
      {ReplaceOnce(tmx, "name=\"tiles\" tilewidth=\"16\" tileheight=\"16\"", "name=\"tiles\" tilewidth=\"32\" tileheight=\"32\""),
       "tileset tiles has tiles of 32 x 32 pixels; a stage's tiles are 16 x 16"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeTmx(c.tmx, error));
    EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
  }
  nlohmann::json tmj = nlohmann::json::parse(EncodeTmj(StageOf(FilesOf(Sample()))));
  nlohmann::json two = tmj;
  // The copy lands behind the object layer, so the count has to cover the whole list.
  two["layers"].push_back(two["layers"][0]);
  std::string error;
  EXPECT_FALSE(DecodeTmj(two.dump(), error));
  EXPECT_NE(error.find("2 tile layers"), std::string::npos) << error;
  nlohmann::json big_tiles = tmj;
  // Tileset 1 is the marker's, which shows that tile sizes are checked beyond the sheet's own
  // tileset.
  big_tiles["tilesets"][1]["tileheight"] = 24;
  error.clear();
  EXPECT_FALSE(DecodeTmj(big_tiles.dump(), error));
  EXPECT_NE(error.find("tileset start has tiles of 16 x 24 pixels"), std::string::npos) << error;
  nlohmann::json wide = tmj;
  wide["width"] = 50;
  error.clear();
  EXPECT_FALSE(DecodeTmj(wide.dump(), error));
  EXPECT_NE(error.find("the map is 50 x 50 cells of 16 x 16 pixels; a stage is 36 x 50"), std::string::npos) << error;

  nlohmann::json untitled = tmj;
  auto& props = untitled["properties"];
  // Removes the title property and leaves the others, so exactly one warning is due and the import
  // still succeeds.
  props.erase(std::remove_if(props.begin(), props.end(), [](const auto& p) { return p["name"] == "title"; }),
              props.end());
  error.clear();
  auto stage = DecodeTmj(untitled.dump(), error);
  ASSERT_TRUE(stage) << error;
  ASSERT_EQ(stage->warnings.size(), 1u);
  EXPECT_NE(stage->warnings[0].find("no property title"), std::string::npos);
  // Here the property is renamed instead of removed. The single warning shows that the unknown
  // name brings none of its own.
  stage = DecodeTmx(ReplaceOnce(tmx, "<property name=\"title\"", "<property name=\"other\""), error);
  ASSERT_TRUE(stage) << error;
  EXPECT_EQ(stage->warnings.size(), 1u);
}

TEST(TiledMaps, BadStagesAreRefusedWithTheirCell) {
  const std::string tmx = EncodeTmx(StageOf(FilesOf(Sample())));
  struct Case {
    std::string tmx, part;
  };
  // The new text wins in the first two cases because the name still equals `exported`. Eleven
  // syllables make 22 bytes, two over the limit, and the emoji is the fourth character of its
  // text, as columns count characters and not bytes.
  const Case cases[] = {
      {ReplaceOnce(tmx, "value=\"문지기\"", "value=\"가나다라마바사아자차카\""),
       "cell (12, 7): the text is 22 bytes"},
      {ReplaceOnce(tmx, "value=\"문지기\"", "value=\"ok 😀\""), "cell (12, 7), column 4"},
      {ReplaceOnce(tmx, "encoding=\"csv\">\n8,", "encoding=\"csv\">\n40,"), "cell (1, 1): tile 40"},
      {ReplaceOnce(tmx, "name=\"start\" type=\"start\"", "name=\"x\""), "no object named start"},
      {ReplaceOnce(tmx, "width=\"36\" height=\"50\" tilewidth", "width=\"30\" height=\"50\" tilewidth"),
       "36 x 50"},
      {ReplaceOnce(tmx, "name=\"background\" type=\"int\" value=\"9\"",
                   "name=\"background\" type=\"int\" value=\"16\""),
       "background 16"},
      {ReplaceOnce(tmx, "name=\"music\" type=\"int\" value=\"2\"", "name=\"music\" value=\"two\""), "music"},
      {tmx.substr(0, tmx.size() / 2), "not XML"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto stage = DecodeTmx(c.tmx, error);
    // Some cases fail while decoding, but others decode well and hold what the map files cannot,
    // such as background 16 or a text that is too long. Those go on to MapOfStage, and its words
    // are checked instead.
    if (stage) {
      StageFiles files = MapOfStage(*stage, "SAMPLE");
      error = files.error;
    }
    EXPECT_NE(error.find(c.part), std::string::npos) << c.part << " / " << error;
  }
  std::string error;
  EXPECT_FALSE(DecodeTmj("{\"width\": 36", error));
  // The three numbers parse; only their count is wrong.
  EXPECT_FALSE(DecodeLayerData("1,2,3", "csv", "", error));
  EXPECT_NE(error.find("holds 3 cells"), std::string::npos);
  // "AAAA" is valid base64, so the refusal comes from the compression's name alone.
  EXPECT_FALSE(DecodeLayerData("AAAA", "base64", "zstd", error));
}

TEST(TiledMaps, TextsThatAreNoJohabCannotLeave) {
  Files files = FilesOf(Sample());
  std::vector<CellText> texts = DecodePos(files.pos);
  // Added to the decoded list directly, in a cell the sample leaves without a text, so that the
  // two bytes reach the conversion as they are and the error can name only this cell.
  texts.push_back({4, 4, "\x80\x41"});
  std::string error;
  EXPECT_FALSE(StageOfMap(*DecodeMap(files.map), texts, error));
  EXPECT_NE(error.find("cell (4, 4)"), std::string::npos);
}

}  // namespace
}  // namespace vex
