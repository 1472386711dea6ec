// Tiled's JSON map format.

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "interop/tiled_data.h"
#include "interop/tiled_formats.h"

namespace vex {
namespace {

using nlohmann::json;

// nlohmann reads a list of pairs that each open with a string as an object, so this gives one with
// the keys name, type and value. A list of properties therefore has to be asked for with
// json::array.
json Property(const char* name, const std::string& value) {
  return {{"name", name}, {"type", "string"}, {"value", value}};
}
json Property(const char* name, int value) { return {{"name", name}, {"type", "int"}, {"value", value}}; }

// `first` is the map-wide number of the set's first tile: with 1, a layer cell of 1 shows that
// tile. The image of 112 x 48 pixels is 7 x 3 cells of 16, which matches the 7 columns EncodeTmj
// passes for "tiles".
json Tileset(int first, const char* name, const std::string& image, int margin, int count, int columns) {
  return {{"firstgid", first}, {"name", name},      {"tilewidth", 16},    {"tileheight", 16},
          {"margin", margin},  {"spacing", 0},      {"tilecount", count}, {"columns", columns},
          {"image", image},    {"imagewidth", 112}, {"imageheight", 48}};
}

// x and y are pixels and go out as given. The caller has to pick the corner: Tiled measures a
// plain object from its top left, but one with a gid from its bottom left.
json Object(int id, const std::string& name, const char* type, int x, int y) {
  return {{"id", id},    {"name", name}, {"type", type},  {"x", x},         {"y", y},
          {"width", 16}, {"height", 16}, {"rotation", 0}, {"visible", true}};
}

// Every field is looked at as the kind of JSON value it must be before it
// is used: a field of another kind, or a number out of its range or not
// whole, is refused with its name. (nlohmann's own conversions would throw
// or wrap.)
class Fields {
 public:
  // The string belongs to the caller, must outlive this object and is also the failure flag. It
  // must be empty at the start: old text in it would make Failed() true before a field is read.
  explicit Fields(std::string& error) : error_(error) {}
  bool Failed() const { return !error_.empty(); }
  // The first finding stays, since reading may go on for a while after it and a later finding
  // could hide the cause. The result is false so that a bool reader can return the call itself.
  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = what;
    return false;
  }

  // The value at `key` when it is there and of the wanted kind; nullptr
  // when absent; a finding (and nullptr) when of another kind.
  const json* Member(const json& node, const char* key, json::value_t kind, const std::string& where) {
    // find() on a node that is not an object gives end(), so such a node reads as one without the
    // key.
    auto it = node.find(key);
    if (it == node.end()) return nullptr;
    // The kinds must be equal, except that number_float takes a number of whichever kind, as 16.0
    // may be written 16. A null under the key is another kind, not an absence.
    bool same = it->type() == kind || (kind == json::value_t::number_float && it->is_number());
    if (!same) {
      Fail(where + key + " is " + KindWords(*it) + ", not " + KindWords(kind));
      return nullptr;
    }
    return &*it;
  }
  // A whole number in [lo, hi]; `fallback` when absent.
  std::optional<int64_t> Whole(const json& node, const char* key, int64_t lo, int64_t hi, int64_t fallback,
                               const std::string& where) {
    auto it = node.find(key);
    // The fallback is not held against lo and hi.
    if (it == node.end()) return fallback;
    auto v = WholeValue(*it, lo, hi);
    // nullopt comes together with a finding, so a caller that has seen Failed() return false may
    // dereference the result.
    if (!v) Fail(where + key + " is " + ValueWords(*it) + ", not a whole number " + std::to_string(lo) + "-" +
                 std::to_string(hi));
    return v;
  }
  // A finite number whose size stays within the map's neighbourhood.
  std::optional<double> Coordinate(const json& node, const char* key, const std::string& where) {
    auto it = node.find(key);
    // An absent coordinate counts as 0, so an object without width or height becomes a box of no
    // size.
    if (it == node.end()) return 0.0;
    if (it->is_number()) {
      double v = it->get<double>();
      if (std::isfinite(v) && std::fabs(v) <= kMaxCoordinate) return v;
    }
    Fail(where + key + " is " + ValueWords(*it) + ", not a position on the map");
    return std::nullopt;
  }
  // An absent text and one of another kind both come back empty; Failed() tells them apart.
  std::string Text(const json& node, const char* key, const std::string& where) {
    const json* v = Member(node, key, json::value_t::string, where);
    return v ? v->get<std::string>() : "";
  }

  static std::optional<int64_t> WholeValue(const json& v, int64_t lo, int64_t hi) {
    // Unsigned comes first because is_number_integer() is true for it too, and
    // 18446744073709551615 read as int64_t would turn into -1. The cast of hi needs an hi that is
    // not negative, as the callers' INT32_MAX and UINT32_MAX are.
    if (v.is_number_unsigned()) {
      uint64_t u = v.get<uint64_t>();
      if (u <= uint64_t(hi) && int64_t(u) >= lo) return int64_t(u);
    } else if (v.is_number_integer()) {
      int64_t i = v.get<int64_t>();
      if (i >= lo && i <= hi) return i;
    } else if (v.is_number_float()) {
      double d = v.get<double>();
      // 50.0 equals its floor and passes as 50; 16.5 has the floor 16 and is refused. The range is
      // tested before the cast, which is undefined for a double that int64_t can't hold.
      if (std::isfinite(d) && d == std::floor(d) && d >= double(lo) && d <= double(hi)) return int64_t(d);
    }
    return std::nullopt;
  }

 private:
  static std::string KindWords(json::value_t kind) {
    switch (kind) {
      case json::value_t::null: return "null";
      case json::value_t::object: return "an object";
      case json::value_t::array: return "an array";
      case json::value_t::string: return "a text";
      case json::value_t::boolean: return "true or false";
      case json::value_t::number_integer:
      case json::value_t::number_unsigned:
      case json::value_t::number_float: return "a number";
      default: return "no value";
    }
  }
  static std::string KindWords(const json& v) { return KindWords(v.type()); }
  static std::string ValueWords(const json& v) {
    // What is not a number is named by its kind, so a large array or object is not printed into
    // the message.
    if (!v.is_number()) return KindWords(v);
    std::string text = v.dump();
    return text.size() > 24 ? text.substr(0, 24) + "..." : text;
  }
  std::string& error_;
};

// The properties of a node (an array of objects, when there).
std::optional<json> Find(Fields& f, const json& node, const char* name, const std::string& where) {
  const json* props = f.Member(node, "properties", json::value_t::array, where);
  // A missing list and a list of another kind both end in nullopt, so callers ask Failed() before
  // they take nullopt for "not there".
  if (!props) return std::nullopt;
  for (const json& p : *props) {
    if (!p.is_object()) {
      f.Fail(where + "properties holds something other than properties");
      return std::nullopt;
    }
    // The first entry with this name and a value wins; one without a value is passed over. A name
    // that is not a text leaves a finding in f while the loop goes on. The result is a copy, not a
    // pointer into the node.
    if (f.Text(p, "name", where + "a property's ") == name && p.contains("value")) return p["value"];
  }
  return std::nullopt;
}

// An absent property counts as success and leaves `out` alone, so the stage keeps the number it
// was created with.
bool IntProperty(Fields& f, const json& map, const char* name, int& out) {
  auto v = Find(f, map, name, "the map's ");
  if (f.Failed()) return false;
  if (!v) return true;
  // Stricter than Whole(): a number written as 3.0 is a float to nlohmann and is refused here,
  // while a width of 50.0 would be read as 50.
  if (!v->is_number_integer()) return f.Fail("map property " + std::string(name) + " is not a whole number");
  auto whole = Fields::WholeValue(*v, INT32_MIN, INT32_MAX);
  if (!whole) return f.Fail("map property " + std::string(name) + " is " + v->dump() + ", out of range");
  out = int(*whole);
  return true;
}

std::optional<std::vector<uint32_t>> Gids(Fields& f, const json& layer, std::string& error) {
  // The key must exist, since operator[] on a const json does not allow a missing one. DecodeTmj
  // asks contains("data") before it calls this.
  const json& data = layer["data"];
  const json* encoding = f.Member(layer, "encoding", json::value_t::string, "the tile layer's ");
  const json* compression = f.Member(layer, "compression", json::value_t::string, "the tile layer's ");
  if (f.Failed()) return std::nullopt;
  if (data.is_array()) {
    std::vector<uint32_t> out;
    for (const json& v : data) {
      // The bound is the full 32 bits because Tiled keeps flip flags in the top bits of a tile
      // number: 2147483649, tile 1 flipped sideways, passes here. A float is refused even when
      // whole.
      auto gid = v.is_number_integer() ? Fields::WholeValue(v, 0, UINT32_MAX) : std::optional<int64_t>();
      if (!gid) {
        error = "the layer holds " + (v.is_number() ? v.dump().substr(0, 24) : std::string("something")) +
                ", which is no tile number (0-4294967295)";
        return std::nullopt;
      }
      out.push_back(uint32_t(*gid));
    }
    // Cells carry no position of their own, their place in the list is all there is, so the list
    // must have exactly 36 x 50 = 1800 entries.
    if (out.size() != size_t(kMapRows * kMapColumns)) {
      error = "the layer holds " + std::to_string(out.size()) + " cells; a map has 36 x 50";
      return std::nullopt;
    }
    return out;
  }
  // Text without an encoding is taken as base64, and a missing compression goes on as an empty
  // name. For an array the two fields are checked for their kind but not used.
  if (data.is_string())
    return DecodeLayerData(data.get<std::string>(), encoding ? encoding->get<std::string>() : "base64",
                           compression ? compression->get<std::string>() : "", error);
  error = "the layer has no data";
  return std::nullopt;
}

bool ReadObject(Fields& f, const json& o, TiledStage& stage, bool& start_found) {
  const std::string where = "an object's ";
  if (!o.is_object()) return f.Fail("an object layer holds something other than objects");
  auto x = f.Coordinate(o, "x", where), y = f.Coordinate(o, "y", where);
  auto width = f.Coordinate(o, "width", where), height = f.Coordinate(o, "height", where);
  // One check serves the four coordinates: a nullopt among them has left a finding, so the
  // dereferences below hold.
  if (f.Failed()) return false;
  // The presence of gid matters here, not its number: it tells that y is the bottom edge of the
  // box.
  ObjectBox box{*x, *y, *width, *height, o.contains("gid")};
  int column = 0, row = 0;
  CellOfObject(box, column, row);
  std::string name = f.Text(o, "name", where);
  std::string type = f.Text(o, "type", where);
  auto text = Find(f, o, "text", where);
  auto exported = Find(f, o, "exported", where);
  if (f.Failed()) return false;
  // Either the name or the type marks the start. It returns before its texts are judged, and a
  // second start replaces the first.
  if (name == "start" || type == "start") {
    stage.start_column = column;
    stage.start_row = row;
    start_found = true;
    return true;
  }
  if (text && !text->is_string()) return f.Fail("the text property of object " + name + " is not a text");
  if (exported && !exported->is_string())
    return f.Fail("the exported property of object " + name + " is not a text");
  // nullopt keeps a property that is missing apart from one that is there but empty.
  ObjectTexts texts{name, text ? std::optional(text->get<std::string>()) : std::nullopt,
                    exported ? std::optional(exported->get<std::string>()) : std::nullopt};
  std::string error;
  auto t = TextOfObject(texts, column, row, error);
  if (!t) return f.Fail(error);
  // An object without text costs a warning, not the whole map.
  if (t->empty())
    stage.warnings.push_back("the object at cell (" + std::to_string(column) + ", " + std::to_string(row) +
                             ") has no name or text and is left out");
  else
    stage.texts.push_back({column, row, *t});
  return true;
}

bool ReadObjects(Fields& f, const json& layers, TiledStage& stage, std::string& error) {
  bool start_found = false;
  for (const json& layer : layers) {
    // Layers of other types, or with no type, are passed over. The layers must be objects already,
    // which DecodeTmj has checked.
    if (f.Text(layer, "type", "a layer's ") != "objectgroup") continue;
    const json* objects = f.Member(layer, "objects", json::value_t::array, "an object layer's ");
    if (f.Failed()) return false;
    if (!objects) continue;
    for (const json& o : *objects)
      if (!ReadObject(f, o, stage, start_found)) return false;
  }
  // The flag runs across the object layers, so the start may lie in whichever of them; its absence
  // is known after the last one.
  if (!start_found) error = "no object named start: the hero's start is not on the map";
  return start_found;
}

}  // namespace

std::string EncodeTmj(const TiledStage& stage) {
  json tiles = json::array();
  // The numbers go out unshifted, which fits because the "tiles" set has 1 as its first number.
  for (int t : stage.tiles) tiles.push_back(t);
  json objects = json::array();
  int id = 1;
  // Cells count from 1. The start has a gid, so its y is the bottom edge: column 3, row 5 gives x
  // 32, y 80. A text at the same cell gives x 32, y 64, its top edge.
  json start = Object(id++, "start", "start", (stage.start_column - 1) * 16, stage.start_row * 16);
  start["gid"] = kStartGid;
  objects.push_back(start);
  for (const TiledStage::Text& t : stage.texts) {
    json o = Object(id++, t.text, "text", (t.column - 1) * 16, (t.row - 1) * 16);
    // The text goes out three times, as name, text and exported. ReadObject hands the three to
    // TextOfObject, which returns one text or an error.
    o["properties"] = json::array({Property("text", t.text), Property("exported", t.text)});
    objects.push_back(o);
  }
  // Built after the objects, because nextobjectid must be the first unused id: with three texts
  // the objects hold 1 to 4 and `id` is 5.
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
  // dump() throws on a string that is not UTF-8, so the stage's title, texts and image names must
  // be UTF-8 by now.
  return map.dump(1) + "\n";
}

std::optional<TiledStage> DecodeTmj(std::string_view text, std::string& error) {
  // The false turns exceptions off: bad input gives a discarded value instead. `layers` and
  // `layer` below point into this tree, so it must stay unchanged while they are in use.
  json map = json::parse(text, nullptr, false);
  if (map.is_discarded() || !map.is_object()) {
    error = "not JSON";
    return std::nullopt;
  }
  Fields f(error);
  const std::string where = "the map's ";
  auto width = f.Whole(map, "width", 0, INT32_MAX, 0, where);
  auto height = f.Whole(map, "height", 0, INT32_MAX, 0, where);
  auto tile_width = f.Whole(map, "tilewidth", 0, INT32_MAX, 0, where);
  auto tile_height = f.Whole(map, "tileheight", 0, INT32_MAX, 0, where);
  const json* layers = f.Member(map, "layers", json::value_t::array, where);
  if (f.Failed()) return std::nullopt;
  // A size that is absent was read as 0 and so fails here too, with 0 in the message.
  if (*width != kMapColumns || *height != kMapRows || *tile_width != 16 || *tile_height != 16) {
    error = MapSizeWords(*width, *height, *tile_width, *tile_height);
    return std::nullopt;
  }
  if (!layers) {
    error = "the map has no layers";
    return std::nullopt;
  }
  for (const json& l : *layers)
    if (!l.is_object()) {
      error = "the map's layers hold something other than layers";
      return std::nullopt;
    }
  TiledStage stage;
  auto title = Find(f, map, "title", where);
  if (f.Failed()) return std::nullopt;
  if (title && !title->is_string()) {
    error = "map property title is not a text";
    return std::nullopt;
  }
  if (title)
    stage.title = title->get<std::string>();
  else
    WarnMissingTitle(stage);
  if (!IntProperty(f, map, "music", stage.music) || !IntProperty(f, map, "background", stage.background) ||
      !IntProperty(f, map, "tileset", stage.tile_set))
    return std::nullopt;
  std::vector<uint32_t> firsts;
  // A map without tilesets passes this step with an empty `firsts`. A value of another kind skips
  // the loop and is caught by the Failed() after it.
  if (const json* tilesets = f.Member(map, "tilesets", json::value_t::array, where))
    for (const json& t : *tilesets) {
      if (!t.is_object()) {
        error = "the map's tilesets hold something other than tilesets";
        return std::nullopt;
      }
      auto first = f.Whole(t, "firstgid", 0, UINT32_MAX, 0, "a tileset's ");
      // The fallback of 16 lets a reference to an external tileset through, which has a firstgid
      // and a source but no tile size.
      auto tile_width = f.Whole(t, "tilewidth", 0, INT32_MAX, 16, "a tileset's ");
      auto tile_height = f.Whole(t, "tileheight", 0, INT32_MAX, 16, "a tileset's ");
      std::string name = f.Text(t, "name", "a tileset's ");
      if (!first || !tile_width || !tile_height || f.Failed()) return std::nullopt;
      if (*tile_width != 16 || *tile_height != 16) {
        error = TileSizeWords(name, *tile_width, *tile_height);
        return std::nullopt;
      }
      firsts.push_back(uint32_t(*first));
    }
  if (f.Failed()) return std::nullopt;
  if (firsts.size() > 2) {
    error = TilesetCountWords(int(firsts.size()));
    return std::nullopt;
  }
  const json* layer = nullptr;
  int tile_layers = 0;
  for (const json& l : *layers) {
    std::string type = f.Text(l, "type", "a layer's ");
    if (f.Failed()) return std::nullopt;
    if (type == "group") {
      error = "the map has a group layer; a stage has one tile layer and object layers beside it";
      return std::nullopt;
    }
    // The count goes up for tile layers alone, as && stops before it on others. The first one is
    // kept, and counting on gives the message the full number.
    if (type == "tilelayer" && tile_layers++ == 0) layer = &l;
  }
  if (tile_layers > 1) {
    error = LayerCountWords(tile_layers);
    return std::nullopt;
  }
  // This also guards Gids, which reads "data" without asking whether it is there.
  if (!layer || !layer->contains("data")) {
    error = "the map has no tile layer";
    return std::nullopt;
  }
  auto gids = Gids(f, *layer, error);
  // The order matters: || stops at the first step that fails, so `gids` is dereferenced when it
  // holds a value and `error` keeps that step's words.
  if (!gids || !TilesOfGids(*gids, firsts, stage, error) || !ReadObjects(f, *layers, stage, error))
    return std::nullopt;
  return stage;
}

}  // namespace vex
