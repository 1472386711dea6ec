// Tiled's XML map format.

#include <charconv>
#include <cstdint>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "interop/tiled_data.h"
#include "interop/tiled_formats.h"

namespace vex {
namespace {

// No type is written, since string is what Tiled assumes without one. The node is passed by value
// but is a handle, so the additions land in the caller's document.
void Property(pugi::xml_node props, const char* name, const std::string& value) {
  pugi::xml_node p = props.append_child("property");
  p.append_attribute("name") = name;
  p.append_attribute("value") = value.c_str();
}

void Property(pugi::xml_node props, const char* name, int value) {
  pugi::xml_node p = props.append_child("property");
  p.append_attribute("name") = name;
  p.append_attribute("type") = "int";
  p.append_attribute("value") = value;
}

void Tileset(pugi::xml_node map, int first, const char* name, const std::string& image, int margin, int count,
             int columns) {
  pugi::xml_node t = map.append_child("tileset");
  t.append_attribute("firstgid") = first;
  t.append_attribute("name") = name;
  t.append_attribute("tilewidth") = 16;
  t.append_attribute("tileheight") = 16;
  // A margin of 0 is Tiled's default and is left out.
  if (margin) t.append_attribute("margin") = margin;
  t.append_attribute("tilecount") = count;
  t.append_attribute("columns") = columns;
  pugi::xml_node i = t.append_child("image");
  i.append_attribute("source") = image.c_str();
  i.append_attribute("width") = 112;
  i.append_attribute("height") = 48;
}

// A node without <properties> gives an empty map, as pugixml answers a missing child with a null
// node that has no children. Of two properties with the same name the later one wins.
std::map<std::string, std::string> Properties(pugi::xml_node node) {
  std::map<std::string, std::string> out;
  for (pugi::xml_node p : node.child("properties").children("property")) {
    // Tiled writes a multi-line string as the element's text.
    const char* value = p.attribute("value") ? p.attribute("value").value() : p.text().get();
    out[p.attribute("name").value()] = value;
  }
  return out;
}

// An absent property is a success that leaves `out` as it was. On failure `out` may already be
// overwritten, so the caller has to drop the stage, as DecodeTmx does.
bool IntProperty(const std::map<std::string, std::string>& props, const char* name, int& out,
                 std::string& error) {
  auto it = props.find(name);
  if (it == props.end()) return true;
  try {
    size_t used = 0;
    out = std::stoi(it->second, &used);
    // stoi stops at the first character that does not fit: "12abc" gives 12 with 2 of 5 characters
    // used and is refused. Text without digits, or beyond an int, throws and ends in the same
    // message.
    if (used == it->second.size()) return true;
  } catch (...) {}
  error = "map property " + std::string(name) + " is not a whole number: " + it->second;
  return false;
}

// A whole-number attribute, all of its text (pugixml's as_int takes "16.5"
// as 16); nullopt when absent or anything else.
std::optional<int64_t> WholeAttribute(pugi::xml_node node, const char* name) {
  std::string_view text = node.attribute(name).value();
  int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number has to reach the end of the text. A leading space or plus sign is refused, and so
  // is a number too large for int64_t, through r.ec.
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

std::string EncodeTmx(const TiledStage& stage) {
  pugi::xml_document doc;
  // Nodes are written in the order they are appended, so the declaration has to come first. As the
  // document has one, pugixml does not add its own on saving.
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node map = doc.append_child("map");
  for (auto [k, v] : {std::pair{"version", "1.8"},
                      {"tiledversion", "1.8.2"},
                      {"orientation", "orthogonal"},
                      {"renderorder", "right-down"}})
    map.append_attribute(k) = v;
  map.append_attribute("width") = kMapColumns;
  map.append_attribute("height") = kMapRows;
  map.append_attribute("tilewidth") = 16;
  map.append_attribute("tileheight") = 16;
  map.append_attribute("infinite") = 0;
  map.append_attribute("nextlayerid") = 3;
  // Worked out ahead of the objects: the start takes id 1 and the texts follow, so three texts use
  // 2 to 4 and the next free id is 5. It must agree with the counting of `id` below.
  map.append_attribute("nextobjectid") = int(stage.texts.size()) + 2;
  pugi::xml_node props = map.append_child("properties");
  Property(props, "background", stage.background);
  Property(props, "music", stage.music);
  Property(props, "tileset", stage.tile_set);
  Property(props, "title", stage.title);
  Tileset(map, 1, "tiles", stage.sheet_image, 0, kAttributeTiles, 7);
  Tileset(map, kStartGid, "start", stage.hero_image, 1, 1, 1);
  pugi::xml_node layer = map.append_child("layer");
  layer.append_attribute("id") = 1;
  layer.append_attribute("name") = "tiles";
  layer.append_attribute("width") = kMapColumns;
  layer.append_attribute("height") = kMapRows;
  pugi::xml_node data = layer.append_child("data");
  data.append_attribute("encoding") = "csv";
  data.append_child(pugi::node_pcdata).set_value(LayerCsv(stage).c_str());
  pugi::xml_node group = map.append_child("objectgroup");
  group.append_attribute("id") = 2;
  group.append_attribute("name") = "texts";
  int id = 1;
  pugi::xml_node start = group.append_child("object");
  start.append_attribute("id") = id++;
  start.append_attribute("name") = "start";
  start.append_attribute("type") = "start";
  start.append_attribute("gid") = kStartGid;
  start.append_attribute("x") = (stage.start_column - 1) * 16;
  // The start carries a gid, and Tiled places such an object by its bottom edge: row 5 gives y 80,
  // where a text in row 5 gets 64.
  start.append_attribute("y") = stage.start_row * 16;
  start.append_attribute("width") = 16;
  start.append_attribute("height") = 16;
  for (const TiledStage::Text& t : stage.texts) {
    pugi::xml_node o = group.append_child("object");
    o.append_attribute("id") = id++;
    o.append_attribute("name") = t.text.c_str();
    o.append_attribute("type") = "text";
    o.append_attribute("x") = (t.column - 1) * 16;
    o.append_attribute("y") = (t.row - 1) * 16;
    o.append_attribute("width") = 16;
    o.append_attribute("height") = 16;
    pugi::xml_node object_props = o.append_child("properties");
    // Both properties and the name hold the same text; DecodeTmx gives the three to TextOfObject
    // to settle on one.
    Property(object_props, "text", t.text);
    Property(object_props, "exported", t.text);
  }
  std::ostringstream out;
  doc.save(out, " ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

std::optional<TiledStage> DecodeTmx(std::string_view text, std::string& error) {
  pugi::xml_document doc;
  // load_buffer works on its own copy, so `text` need not outlive the call and need not end in a
  // zero.
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    error = std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
    return std::nullopt;
  }
  pugi::xml_node map = doc.child("map");
  if (!map) {
    error = "no <map> element: not a Tiled map";
    return std::nullopt;
  }
  auto width = WholeAttribute(map, "width"), height = WholeAttribute(map, "height");
  auto tile_width = WholeAttribute(map, "tilewidth"), tile_height = WholeAttribute(map, "tileheight");
  // An empty optional differs from a number, so an attribute that is absent or not whole also
  // comes in here.
  if (width != kMapColumns || height != kMapRows || tile_width != 16 || tile_height != 16) {
    if (width && height && tile_width && tile_height) {
      error = MapSizeWords(*width, *height, *tile_width, *tile_height);
      return std::nullopt;
    }
    // At least one of the four has no number at this point, and the first such one is named. A
    // width of "36px" is quoted in the message; an absent one leaves the brackets empty.
    for (const char* name : {"width", "height", "tilewidth", "tileheight"})
      if (!WholeAttribute(map, name)) {
        error = std::string("the map's ") + name + " is not a whole number (" + map.attribute(name).value() +
                "); a stage is 36 x 50 cells of 16 x 16";
        break;
      }
    return std::nullopt;
  }
  TiledStage stage;
  auto props = Properties(map);
  // A title that is there but empty is kept as it is; the warning is for a map without the
  // property.
  if (auto title = props.find("title"); title != props.end())
    stage.title = title->second;
  else
    WarnMissingTitle(stage);
  if (!IntProperty(props, "music", stage.music, error) ||
      !IntProperty(props, "background", stage.background, error) ||
      !IntProperty(props, "tileset", stage.tile_set, error))
    return std::nullopt;
  std::vector<uint32_t> firsts;
  for (pugi::xml_node t : map.children("tileset")) {
    // The firstgid is required here, and its range is checked before the cast to uint32_t below,
    // which would wrap a negative or larger number.
    auto first = WholeAttribute(t, "firstgid");
    if (!first || *first < 0 || *first > int64_t(UINT32_MAX)) {
      error = std::string("a tileset's firstgid is not a tile number: ") + t.attribute("firstgid").value();
      return std::nullopt;
    }
    // An external tileset (source=) says its size in its own file.
    for (const char* size : {"tilewidth", "tileheight"})
      if (t.attribute(size) && WholeAttribute(t, size) != 16) {
        error = TileSizeWords(t.attribute("name").value(), t.attribute("tilewidth").as_llong(),
                              t.attribute("tileheight").as_llong());
        return std::nullopt;
      }
    firsts.push_back(uint32_t(*first));
  }
  int tilesets = int(std::distance(map.children("tileset").begin(), map.children("tileset").end()));
  if (tilesets > 2) {
    error = TilesetCountWords(tilesets);
    return std::nullopt;
  }
  // Checked because the searches below look at the map's direct children and would pass over
  // layers inside a group.
  if (map.child("group")) {
    error = "the map has a group layer; a stage has one tile layer and object layers beside it";
    return std::nullopt;
  }
  int layers = int(std::distance(map.children("layer").begin(), map.children("layer").end()));
  if (layers > 1) {
    error = LayerCountWords(layers);
    return std::nullopt;
  }
  // A missing layer gives a null node, and its child is null again, so one test covers a map
  // without a layer and a layer without data.
  pugi::xml_node data = map.child("layer").child("data");
  if (!data) {
    error = "the map has no tile layer";
    return std::nullopt;
  }
  // These forms keep the cells in child elements, while DecodeLayerData is given the element's
  // text.
  if (data.child("chunk") || data.child("tile")) {
    error = "the layer's data is in chunks or XML tiles; save it as CSV or base64";
    return std::nullopt;
  }
  // Absent attributes arrive as empty strings; unlike the JSON reader, this one puts no base64 in
  // place of a missing encoding.
  auto gids = DecodeLayerData(data.text().get(), data.attribute("encoding").value(),
                              data.attribute("compression").value(), error);
  if (!gids || !TilesOfGids(*gids, firsts, stage, error)) return std::nullopt;
  bool start_found = false;
  for (pugi::xml_node group : map.children("objectgroup"))
    for (pugi::xml_node o : group.children("object")) {
      // as_double gives 0 for an attribute that is absent or no number. For gid its presence
      // counts, not its value.
      ObjectBox box{o.attribute("x").as_double(), o.attribute("y").as_double(),
                    o.attribute("width").as_double(), o.attribute("height").as_double(),
                    bool(o.attribute("gid"))};
      // Has to come before CellOfObject, so that a far-off position is refused with the object's
      // name instead of being turned into a cell number.
      if (!BoxNearMap(box)) {
        error = "object " + std::string(o.attribute("name").value()) + " lies at no position on the map";
        return std::nullopt;
      }
      int column = 0, row = 0;
      CellOfObject(box, column, row);
      std::string name = o.attribute("name").value();
      // The start is done here, without a look at its properties. If there are several, the last
      // in document order counts.
      if (name == "start" || std::string(o.attribute("type").value()) == "start") {
        stage.start_column = column;
        stage.start_row = row;
        start_found = true;
        continue;
      }
      auto object_props = Properties(o);
      // The two optionals begin empty and are set when the property exists, so a missing property
      // stays distinct from an empty one.
      ObjectTexts texts{name, {}, {}};
      if (auto it = object_props.find("text"); it != object_props.end()) texts.text = it->second;
      if (auto it = object_props.find("exported"); it != object_props.end()) texts.exported = it->second;
      auto t = TextOfObject(texts, column, row, error);
      if (!t) return std::nullopt;
      // An object without text is left out with a warning and the map still loads.
      if (t->empty())
        stage.warnings.push_back("the object at cell (" + std::to_string(column) + ", " + std::to_string(row) +
                                 ") has no name or text and is left out");
      else
        stage.texts.push_back({column, row, *t});
    }
  // Checked after the object layers have been read, since the start may lie in whichever of them;
  // a finding about an object is reported before this one.
  if (!start_found) {
    error = "no object named start: the hero's start is not on the map";
    return std::nullopt;
  }
  return stage;
}

}  // namespace vex
