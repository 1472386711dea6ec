// vex export FILE [-o OUT]: a sheet, a map or a palette in the formats of
// other programs.

#include "cli/commands.h"
#include "cli/foreign_files.h"
#include "cli/game_folder.h"
#include "cli/stage_sheets.h"
#include "icon_editor/core/palette_file.h"
#include "interop/map_png.h"
#include "interop/palette_text.h"
#include "interop/sheet_png.h"
#include "interop/tiled_formats.h"
#include "platform/base/text.h"

namespace vex::cli {
namespace {

// The palette pictures are drawn in: --palette's, else the start palette.
std::optional<Palette16> ChosenPalette(CliState& s) {
  if (s.options.palette.empty()) return StandardPalette();
  // The upper-case name is used to find the file, while findings show the name as it was typed.
  std::string file = UpperAscii(s.options.palette);
  if (!HasFile(s.dos, file)) {
    s.report.FileFailure(s.options.palette, "no such file");
    return std::nullopt;
  }
  PaletteRead read = ReadPaletteFile(s.dos, file);
  if (!read.ok()) {
    s.report.FileFailure(s.options.palette, "does not read as a palette (96 bytes of values 0-63)");
    return std::nullopt;
  }
  return read.palette;
}

// Without -o the output keeps the typed name with a new extension: hero.icn becomes hero.PNG. The
// extension is compared in upper case, so .png and .PNG both pass. If the palette fails, the sheet
// is not read, and a missing sheet skips the write; the return value is still 0, since only a
// wrong extension is a usage error.
int ExportSheet(CliState& s, const std::string& file) {
  std::string out =
      s.options.output.empty() ? WithExtension(s.options.operands[0], ".PNG") : s.options.output;
  if (UpperExtension(out) != "PNG") return UsageError(s, "a sheet is exported as a .png picture");
  auto palette = ChosenPalette(s);
  auto sheet = palette ? ReadSheet(s, file) : std::nullopt;
  if (sheet && WriteForeign(s, out, SheetPng(*sheet, *palette))) Wrote(s, out, "112 x 48");
  return 0;
}

// There is no default output here, because the extension of -o is what chooses between the two
// formats. It is checked before the palette file is touched.
int ExportPalette(CliState& s, const std::string& file) {
  std::string out = s.options.output;
  std::string ext = UpperExtension(out);
  if (ext != "GPL" && ext != "PAL")
    return UsageError(s, "name the palette's output: -o OUT.gpl or -o OUT.pal");
  if (!HasFile(s.dos, file)) {
    s.report.FileFailure(file, "no such file");
    return 0;
  }
  PaletteRead read = ReadPaletteFile(s.dos, file);
  if (!read.ok()) {
    s.report.FileFailure(file, "does not read as a palette (96 bytes of values 0-63)");
    return 0;
  }
  if (WriteForeign(s, out,
                   ext == "GPL" ? EncodeGpl(read.palette, TypedBaseName(file)) : EncodeJascPal(read.palette)))
    Wrote(s, out, "16 colours");
  return 0;
}

// A map with the texts placed on it; texts is empty when the map has no .POS file.
struct StageRead {
  MapFileData map;
  std::vector<CellText> texts;
};

// The .POS file is optional, but one that exists and cannot be read fails the whole stage, so a
// map is not exported with its texts silently dropped.
std::optional<StageRead> ReadStage(CliState& s, const std::string& file) {
  if (!HasFile(s.dos, file)) {
    s.report.FileFailure(file, "no such file");
    return std::nullopt;
  }
  auto bytes = s.dos.ReadAll(file);
  if (!bytes.ok()) {
    s.report.FileFailure(file, DosErrorWords(bytes.error));
    return std::nullopt;
  }
  auto map = DecodeMap(bytes.value);
  if (!map) {
    s.report.FileFailure(file, "shorter than a map (3800 bytes)");
    return std::nullopt;
  }
  StageRead out{*map, {}};
  // Cutting three letters keeps the dot: STAGE1.MAP gives STAGE1. and then STAGE1.POS. This relies
  // on RunExport sending only names with the extension MAP here.
  std::string pos = file.substr(0, file.size() - 3) + "POS";
  if (HasFile(s.dos, pos)) {
    auto lines = s.dos.ReadLines(pos);
    if (!lines.ok()) {
      s.report.FileFailure(pos, DosErrorWords(lines.error));
      return std::nullopt;
    }
    out.texts = DecodePos(lines.value);
  }
  return out;
}

// The pictures the Tiled map's tilesets name, beside it: written with the
// map as one set, so that a full disk never leaves them without it.
std::vector<ForeignFile> TilesetPictures(const std::string& out, const StageSheets& sheets, TiledStage& stage) {
  // For maps/A.tmx the folder is maps; for a bare A.tmx it is empty, and the pictures get plain
  // relative names.
  std::filesystem::path folder = std::filesystem::path(out).parent_path();
  // The stage keeps bare file names, because the pictures lie in the map's own folder. They must
  // be set before the stage is encoded, or the map's text would not name its pictures.
  stage.sheet_image = sheets.tiles + ".PNG";
  stage.hero_image = sheets.hero + ".PNG";
  return {{(folder / stage.sheet_image).string(), SheetPng(sheets.tile_sheet, StandardPalette())},
          {(folder / stage.hero_image).string(), SheetPng(sheets.hero_sheet, StandardPalette())}};
}

int ExportMap(CliState& s, const std::string& file) {
  std::string out =
      s.options.output.empty() ? WithExtension(s.options.operands[0], ".PNG") : s.options.output;
  std::string ext = UpperExtension(out);
  if (ext != "PNG" && ext != "TMX" && ext != "TMJ")
    return UsageError(s, "a map is exported as .png, .tmx or .tmj");
  if (s.options.marks && ext != "PNG") return UsageError(s, "--marks is for the .png picture");
  auto stage = ReadStage(s, file);
  // The map's own tile_set decides which sheets are read. Sheets can only be present when the
  // stage is, so the one test below covers both.
  auto sheets = stage ? ReadStageSheets(s, file, stage->map.tile_set) : std::nullopt;
  if (!sheets) return 0;
  if (ext == "PNG") {
    MapDocument doc = BuildDocument(stage->map, stage->texts, TypedBaseName(file));
    if (WriteForeign(s, out,
                     MapPng(doc, sheets->tile_sheet, sheets->hero_sheet, s.options.marks, StandardPalette())))
      Wrote(s, out, "576 x 800");
    return 0;
  }
  std::string error;
  // Not every map need convert; when this gives nothing, error holds the reason and no file is
  // written.
  auto tiled = StageOfMap(stage->map, stage->texts, error);
  if (!tiled) {
    s.report.Error(file, error);
    return 0;
  }
  std::vector<ForeignFile> set = TilesetPictures(out, *sheets, *tiled);
  std::string text = ext == "TMX" ? EncodeTmx(*tiled) : EncodeTmj(*tiled);
  // The map goes in last, after the two pictures; the message below counts on set[0] and set[1]
  // being those pictures.
  set.push_back({out, std::vector<uint8_t>(text.begin(), text.end())});
  if (WriteForeignSet(s, set))
    Wrote(s, out + ", " + set[0].typed + " and " + set[1].typed, "a Tiled map of 36 x 50 cells and its two tilesets");
  return 0;
}

}  // namespace

// The operand's extension chooses the exporter. Options that do not fit it are refused first, so
// --palette with a map is a usage error instead of being ignored.
int RunExport(CliState& s) {
  const auto& ops = s.options.operands;
  if (ops.size() != 1) return UsageError(s, "name one sheet, map or palette");
  std::string file = UpperAscii(ops[0]);
  if (!IsPlainFileName(file)) return UsageError(s, "not a plain file name of the game folder: " + ops[0]);
  std::string ext = UpperExtension(file);
  if (!s.options.palette.empty() && ext != "ICN") return UsageError(s, "--palette is for a sheet");
  if (s.options.marks && ext != "MAP") return UsageError(s, "--marks is for a map");
  if (ext == "ICN") return ExportSheet(s, file);
  if (ext == "PAL") return ExportPalette(s, file);
  if (ext == "MAP") return ExportMap(s, file);
  return UsageError(s, "vex export takes a .ICN sheet, a .MAP map or a .pal palette: " + ops[0]);
}

}  // namespace vex::cli
