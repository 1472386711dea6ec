// Tiled's JSON map format.

#include <nlohmann/json.hpp>

#include "interop/tiled_data.h"
#include "interop/tiled_formats.h"

namespace vex {
namespace {

using nlohmann::json;

// Each inner pair starts with a string, so nlohmann::json builds an object from the list and not
// an array of arrays.
json Property(const char* name, const std::string& value) {
  return {{"name", name}, {"type", "string"}, {"value", value}};
}
json Property(const char* name, int value) { return {{"name", name}, {"type", "int"}, {"value", value}}; }

// The image is 112 x 48 pixels; at 16 pixels a tile and no spacing that gives 112 / 16 = 7
// columns, the number EncodeTmj passes for the tile sheet.
json Tileset(int first, const char* name, const std::string& image, int margin, int count, int columns) {
  return {{"firstgid", first}, {"name", name},      {"tilewidth", 16},    {"tileheight", 16},
          {"margin", margin},  {"spacing", 0},      {"tilecount", count}, {"columns", columns},
          {"image", image},    {"imagewidth", 112}, {"imageheight", 48}};
}

// x and y are pixels and go in as given. The caller picks the corner, because Tiled anchors an
// object with a gid at its bottom left and a plain one at its top left.
json Object(int id, const std::string& name, const char* type, int x, int y) {
  return {{"id", id},    {"name", name}, {"type", type},  {"x", x},         {"y", y},
          {"width", 16}, {"height", 16}, {"rotation", 0}, {"visible", true}};
}

// A property's value as text (Tiled writes ints as numbers).
std::optional<json> Find(const json& node, const char* name) {
  // The const operator[] must not be given a missing key, so contains() has to come first.
  if (!node.contains("properties") || !node["properties"].is_array()) return std::nullopt;
  for (const json& p : node["properties"])
    if (p.is_object() && p.value("name", "") == name && p.contains("value")) return p["value"];
  return std::nullopt;
}

// A missing property is no error: out keeps the value it came with, which is the stage's default.
bool IntProperty(const json& map, const char* name, int& out, std::string& error) {
  auto v = Find(map, name);
  if (!v) return true;
  // 3 passes; 3.0 and "3" do not, since the parser stores them as a float and a string.
  if (v->is_number_integer()) {
    out = v->get<int>();
    return true;
  }
  error = "map property " + std::string(name) + " is not a whole number";
  return false;
}

// Takes a plain array of numbers or a string of encoded data. The numbers are unsigned 32-bit
// because Tiled keeps flip flags in the top bits. The caller must have checked that the data key
// is there, as DecodeTmj does.
std::optional<std::vector<uint32_t>> Gids(const json& layer, std::string& error) {
  const json& data = layer["data"];
  if (data.is_array()) {
    std::vector<uint32_t> out;
    for (const json& v : data) {
      if (!v.is_number_unsigned()) {
        error = "the layer holds something other than tile numbers";
        return std::nullopt;
      }
      out.push_back(v.get<uint32_t>());
    }
    // The width and height checked in DecodeTmj say nothing about the length of this array, so the
    // 36 x 50 = 1800 cells are counted here.
    if (out.size() != size_t(kMapRows * kMapColumns)) {
      error = "the layer holds " + std::to_string(out.size()) + " cells; a map has 36 x 50";
      return std::nullopt;
    }
    return out;
  }
  if (data.is_string())
    return DecodeLayerData(data.get<std::string>(), layer.value("encoding", "base64"),
                           layer.value("compression", ""), error);
  error = "the layer has no data";
  return std::nullopt;
}

// Goes through all the top-level object layers, since the start may lie in any of them, and adds
// the texts in file order.
bool ReadObjects(const json& map, TiledStage& stage, std::string& error) {
  bool start_found = false;
  for (const json& layer : map["layers"]) {
    if (!layer.is_object() || layer.value("type", "") != "objectgroup" || !layer.contains("objects"))
      continue;
    for (const json& o : layer["objects"]) {
      if (!o.is_object()) continue;
      ObjectBox box{o.value("x", 0.0), o.value("y", 0.0), o.value("width", 0.0), o.value("height", 0.0),
                    o.contains("gid")};
      int column = 0, row = 0;
      CellOfObject(box, column, row);
      std::string name = o.value("name", "");
      // Name or type is enough. If several objects match, the last one sets the start, and none of
      // them becomes a text.
      if (name == "start" || o.value("type", "") == "start") {
        stage.start_column = column;
        stage.start_row = row;
        start_found = true;
        continue;
      }
      auto text = Find(o, "text");
      // A string property beats the name even when it is empty: an object named door with an empty
      // text property adds nothing.
      std::string t = text && text->is_string() ? text->get<std::string>() : name;
      if (!t.empty()) stage.texts.push_back({column, row, t});
    }
  }
  if (!start_found) error = "no object named start: the hero's start is not on the map";
  return start_found;
}

}  // namespace

std::string EncodeTmj(const TiledStage& stage) {
  json tiles = json::array();
  for (int t : stage.tiles) tiles.push_back(t);
  json objects = json::array();
  int id = 1;
  // The start gets a gid, so its y is the bottom edge of its cell: column 3, row 5 gives x 32, y
  // 80, while a text in that cell gets y 64.
  json start = Object(id++, "start", "start", (stage.start_column - 1) * 16, stage.start_row * 16);
  start["gid"] = kStartGid;
  objects.push_back(start);
  for (const TiledStage::Text& t : stage.texts) {
    json o = Object(id++, t.text, "text", (t.column - 1) * 16, (t.row - 1) * 16);
    o["properties"] = json::array({Property("text", t.text)});
    objects.push_back(o);
  }
  // Built after the objects because nextobjectid needs the final id: with two texts the objects
  // take 1 to 3 and id stands at 4.
  json map = {
      {"type", "map"},
      {"version", "1.8"},
      {"tiledversion", "1.8.2"},
      {"orientation", "orthogonal"},
      {"renderorder", "right-down"},
      {"width", kMapColumns},
      {"height", kMapRows},
      {"tilewidth", 16},
      {"tileheight", 16},
      {"infinite", false},
      {"nextlayerid", 3},
      {"nextobjectid", id},
      {"compressionlevel", -1},
      {"properties", json::array({Property("background", stage.background), Property("music", stage.music),
                                  Property("tileset", stage.tile_set), Property("title", stage.title)})},
      {"tilesets", json::array({Tileset(1, "tiles", stage.sheet_image, 0, kAttributeTiles, 7),
                                Tileset(kStartGid, "start", stage.hero_image, 1, 1, 1)})},
      {"layers", json::array({{{"type", "tilelayer"},
                               {"id", 1},
                               {"name", "tiles"},
                               {"width", kMapColumns},
                               {"height", kMapRows},
                               {"x", 0},
                               {"y", 0},
                               {"opacity", 1},
                               {"visible", true},
                               {"data", tiles}},
                              {{"type", "objectgroup"},
                               {"id", 2},
                               {"name", "texts"},
                               {"draworder", "topdown"},
                               {"x", 0},
                               {"y", 0},
                               {"opacity", 1},
                               {"visible", true},
                               {"objects", objects}}})}};
  // dump() throws on strings that are not valid UTF-8, so the stage's texts must be UTF-8 by now.
  return map.dump(1) + "\n";
}

std::optional<TiledStage> DecodeTmj(std::string_view text, std::string& error) {
  // With exceptions off, a syntax error gives a discarded value to test instead of a throw.
  json map = json::parse(text, nullptr, false);
  if (map.is_discarded() || !map.is_object()) {
    error = "not JSON";
    return std::nullopt;
  }
  if (map.value("width", 0) != kMapColumns || map.value("height", 0) != kMapRows ||
      map.value("tilewidth", 0) != 16 || map.value("tileheight", 0) != 16 || !map.contains("layers") ||
      !map["layers"].is_array()) {
    error = "not a Tiled map of 36 x 50 cells of 16 x 16 pixels";
    return std::nullopt;
  }
  TiledStage stage;
  auto title = Find(map, "title");
  if (title && title->is_string()) stage.title = title->get<std::string>();
  if (!IntProperty(map, "music", stage.music, error) ||
      !IntProperty(map, "background", stage.background, error) ||
      !IntProperty(map, "tileset", stage.tile_set, error))
    return std::nullopt;
  std::vector<uint32_t> firsts;
  if (map.contains("tilesets") && map["tilesets"].is_array())
    for (const json& t : map["tilesets"])
      if (t.is_object()) firsts.push_back(t.value("firstgid", 0u));
  // Points into map, so map must stay unchanged while layer is in use. Tile layers after the first
  // are ignored.
  const json* layer = nullptr;
  for (const json& l : map["layers"])
    if (l.is_object() && l.value("type", "") == "tilelayer" && !layer) layer = &l;
  if (!layer || !layer->contains("data")) {
    error = "the map has no tile layer";
    return std::nullopt;
  }
  // The chain stops at the first step that fails, so a later step cannot replace its message.
  auto gids = Gids(*layer, error);
  if (!gids || !TilesOfGids(*gids, firsts, stage, error) || !ReadObjects(map, stage, error))
    return std::nullopt;
  return stage;
}

}  // namespace vex
