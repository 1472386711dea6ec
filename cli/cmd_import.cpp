// vex import IN TARGET: a picture, a Tiled map or a palette of another
// program into a sheet, a map or a palette of the folder. Nothing is
// written unless the whole input converts.

#include "cli/commands.h"
#include "cli/foreign_files.h"
#include "cli/game_folder.h"
#include "icon_editor/core/palette_file.h"
#include "interop/palette_text.h"
#include "interop/sheet_png.h"
#include "interop/tiled_formats.h"
#include "platform/base/text.h"

namespace vex::cli {
namespace {

// Gives the palette that ImportSheet matches pixels against: the standard one when the option is
// empty, else the named file of the game folder. HasFile is asked first so that a missing file and
// one that does not parse get different words. The failure is already reported when nullopt comes
// back, so the caller only has to stop.
std::optional<Palette16> ImportPalette(CliState& s) {
  if (s.options.palette.empty()) return StandardPalette();
  std::string file = UpperAscii(s.options.palette);
  PaletteRead read =
      HasFile(s.dos, file) ? ReadPaletteFile(s.dos, file) : PaletteRead{{}, PaletteFault::kMissing};
  if (!read.ok()) {
    s.report.FileFailure(s.options.palette, read.fault == PaletteFault::kMissing
                                                ? "no such file"
                                                : "does not read as a palette (96 bytes of values 0-63)");
    return std::nullopt;
  }
  return read.palette;
}

// Each step that can refuse the input comes before WriteIconFile, so a bad picture or palette
// leaves an existing target as it was. Warnings follow the write, because they tell what was done
// to pixels now in the sheet.
void ImportSheet(CliState& s, const std::string& in, const std::string& target) {
  auto palette = ImportPalette(s);
  std::vector<uint8_t> bytes;
  // The palette is tested first: when it failed, the input is not read, and the run has one
  // failure to show instead of two.
  if (!palette || !ReadForeign(s, in, bytes)) return;
  std::string error;
  auto picture = DecodePng(bytes, error);
  if (!picture) return s.report.Error(in, error);
  // An existing sheet keeps its margin column and row.
  IconSheet margins;
  if (HasFile(s.dos, target)) {
    // An old sheet that does not read is no error here. The margins then stay as a default
    // IconSheet has them, and the target is replaced.
    IconRead old = ReadIconFile(s.dos, target);
    if (old.ok()) margins = old.sheet;
  }
  SheetImport sheet = SheetFromPng(*picture, *palette, s.options.remap, margins);
  if (!sheet.ok()) return s.report.Error(in, sheet.error);
  if (int e = WriteIconFile(s.dos, target, sheet.sheet))
    return s.report.FileFailure(target, DosErrorWords(e));
  // The remapped count takes in the transparent pixels, so they are subtracted to name each pixel
  // in one warning only: 10 remapped with 4 transparent gives 6 for the nearest colour and 4 for
  // colour 0.
  const int nearest = sheet.remapped - sheet.transparent;
  if (nearest > 0) s.report.Warning(in, Count(nearest, "pixel") + " took the nearest palette colour");
  if (sheet.transparent > 0)
    s.report.Warning(in, Count(sheet.transparent, "transparent pixel") + " became colour 0 (a sheet has no transparency)");
  Wrote(s, target, "21 icons of 16 x 16");
}

// `ext` is the upper-case extension of the input, not of the target, and picks the decoder.
// RunImport lets only TMX and TMJ through, so anything but TMX is read as TMJ.
void ImportMap(CliState& s, const std::string& in, const std::string& target, const std::string& ext) {
  std::vector<uint8_t> bytes;
  if (!ReadForeign(s, in, bytes)) return;
  std::string text(bytes.begin(), bytes.end()), error;
  auto stage = ext == "TMX" ? DecodeTmx(text, error) : DecodeTmj(text, error);
  if (!stage) return s.report.Error(in, error);
  // Reported before the map is built, so the decoder's warnings are kept even when MapOfStage then
  // refuses the stage.
  for (const std::string& warning : stage->warnings) s.report.Warning(in, warning);
  std::string base = TypedBaseName(target);
  StageFiles files = MapOfStage(*stage, base);
  if (!files.ok()) return s.report.Error(in, files.error);
  // Both files of the map, or neither.
  if (int e = s.dos.WriteSet({{base + ".MAP", files.map}, {base + ".POS", CrLfBytes(files.pos)}}))
    return s.report.FileFailure(target, DosErrorWords(e));
  // The POS side holds two entries for each cell text, hence the halving: 12 entries are told as 6
  // cell texts.
  Wrote(s, base + ".MAP and " + base + ".POS", "36 x 50 cells, " + Count(int(files.pos.size() / 2), "cell text"));
}

// The whole text must decode before the target is touched. The input is text, while the target is
// written in the toolset's own palette format, which is why a PAL may be imported into a PAL.
void ImportPaletteText(CliState& s, const std::string& in, const std::string& target) {
  std::vector<uint8_t> bytes;
  if (!ReadForeign(s, in, bytes)) return;
  std::string text(bytes.begin(), bytes.end()), error;
  auto palette = DecodePaletteText(text, error);
  if (!palette) return s.report.Error(in, error);
  if (int e = WritePaletteFile(s.dos, target, *palette)) return s.report.FileFailure(target, DosErrorWords(e));
  Wrote(s, target, "16 colours");
}

}  // namespace

// Checks the operands and options, then hands over to one importer by the two extensions. A failed
// import still returns 0, since the failure stands in the report; only wrong usage has its own
// return value.
int RunImport(CliState& s) {
  const auto& ops = s.options.operands;
  if (ops.size() != 2) return UsageError(s, "name the input and the sheet, map or palette to write");
  const std::string& in = ops[0];
  // Only the target is upper-cased and held to a plain name of the game folder. The input keeps
  // its spelling, because it may be a path to anywhere.
  std::string target = UpperAscii(ops[1]);
  if (!IsPlainFileName(target)) return UsageError(s, "not a plain file name of the game folder: " + ops[1]);
  std::string in_ext = UpperExtension(in), ext = UpperExtension(target);
  // Options that a map or palette import would not look at are refused here, before any file is
  // read, rather than passed over in silence.
  if (s.options.remap && ext != "ICN") return UsageError(s, "--remap is for a sheet");
  if (!s.options.palette.empty() && ext != "ICN") return UsageError(s, "--palette is for a sheet");
  if (ext == "ICN" && in_ext == "PNG")
    ImportSheet(s, in, target);
  else if (ext == "MAP" && (in_ext == "TMX" || in_ext == "TMJ"))
    ImportMap(s, in, target, in_ext);
  else if (ext == "PAL" && (in_ext == "GPL" || in_ext == "PAL"))
    ImportPaletteText(s, in, target);
  else
    return UsageError(s,
                      "vex import takes IN.png SHEET.ICN, IN.tmx|IN.tmj STAGE.MAP or IN.gpl|IN.pal NAME.pal");
  return 0;
}

}  // namespace vex::cli
