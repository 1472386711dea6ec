// Start-up on the text screen: the config name, the config lists and the
// file check; then the graphics screen and the main loop.

#include <filesystem>
#include <string>

#include "converter/core/map_config.h"
#include "hangul/fonts.h"
#include "hangul/lib_startup.h"
#include "hangul/mouse.h"
#include "map_editor/core/map_file.h"
#include "map_editor/kit_settings.h"
#include "map_editor/map_editor.h"
#include "map_editor/sheet_block.h"
#include "map_editor/undo.h"
#include "platform/base/data_dirs.h"
#include "platform/base/recovery_copy.h"
#include "platform/screen/startup_recovery.h"

namespace vex::map_editor {
namespace {

// The first word of the argument; a second word names a map to open at once
// ("vex-map DEMO STAGE1"), so an author can go straight back to a stage.
std::string FirstWord(const std::string& argument) { return argument.substr(0, argument.find(' ')); }

// Extra blanks between the words are skipped and text after the second word is dropped: "DEMO
// stage1 x" leaves " stage1 x", then "stage1 x", and "stage1" is what gets upper-cased. An
// argument without a second word gives an empty string, which the caller takes as no map to open.
std::string SecondWord(const std::string& argument) {
  size_t space = argument.find(' ');
  if (space == std::string::npos) return {};
  std::string rest = argument.substr(space + 1);
  size_t start = rest.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  rest = rest.substr(start);
  return TypedBaseName(UpperAscii(rest.substr(0, rest.find(' '))));
}

// An argument that is empty or begins with a blank has an empty first word, so the name is asked
// for at the console. If the result is empty too, RunMapEditor ends with code 0 and no error.
std::string ConfigName(Platform& p, const std::string& argument) {
  std::string typed = FirstWord(argument);
  if (typed.empty()) {
    p.console.Print("");
    typed = p.LineInput("Input the cfg-file >> ");
  }
  return TypedBaseName(UpperAscii(typed));
}

void PrintLine(Platform& p, int colour, std::string_view text, bool line_end = true) {
  p.console.SetColour(colour);
  p.console.Print(text, line_end);
}

// The hero sheet and every icon sheet must be there before editing starts.
bool CheckFiles(Platform& p, const MapConfig& config) {
  p.console.Print("");
  PrintLine(p, 10, "File Checking...");
  std::vector<std::string> names{config.hero};
  for (const auto& n : config.icons) {
    if (n.empty()) break;
    names.push_back(n);
  }
  // Only collected, not returned at the first miss, so the author sees the state of all listed
  // sheets in one run.
  bool all_found = true;
  for (const auto& n : names) {
    PrintLine(p, 15, n + ".ICN ", false);
    bool found = p.dos.Exists(n + ".icn");
    PrintLine(p, found ? 11 : 12, found ? "Found!" : "Not Found!");
    all_found = all_found && found;
  }
  return all_found;
}

// Needs graphics mode, because the screen serves as the cutting board: the hero sheet is put at
// (33, 81), then two 16 x 16 cells are captured, rows 81 to 96 as the marker and rows 97 to 112
// below it as its mask. The sheet stays on the screen, so this runs before DrawScreenLayout.
bool LoadMarker(MapEditor& ed) {
  auto image = ReadSheetBlock(ed.p.dos, ed.config.hero + ".ICN");
  if (!image.ok()) return false;
  Screen& s = ed.p.screen;
  s.Put(33, 81, image.value, PutMode::Replace);
  ed.marker = s.Capture(33, 81, 48, 96);
  ed.marker_mask = s.Capture(33, 97, 48, 112);
  return true;
}

// Started in a folder without the game asked for (from the desktop menu,
// say): the message alone leaves a new author nowhere. The lines after it
// say where a game comes from.
void ShowTheWayToAGame(Platform& p) {
  std::string demo = "the demo folder of vex-tools (data/demo in the source tree)";
  if (const auto data = FindDataFolder(p.dos); data && std::filesystem::exists(*data / "demo" / "DEMO.CFG"))
    demo = (*data / "demo").string();
  p.console.Print("");
  p.console.SetColour(15);
  p.console.Print("No game here. To try the demo game, copy it to a folder of its own:");
  p.console.SetColour(7);
  p.console.Print("  mkdir ~/vex-demo && cp -n " + demo + "/* ~/vex-demo/");
  p.console.Print("  vex-map ~/vex-demo/DEMO.CFG    (tools/demo.sh does both)");
  p.console.Print("To make a new game: run vex-conv in an empty folder and choose its");
  p.console.Print("config editor; it writes NAME.CFG, then vex-map NAME opens it.");
}

// Leaves graphics mode first, if it is on, so the message goes to the text screen. The result is
// the program's failure code, which lets callers return this call directly.
int Fail(Platform& p, const std::string& message) {
  if (p.InGraphicsMode()) p.SetTextMode();
  p.console.SetColour(7);
  p.console.Print(message);
  p.HoldFailureMessage();
  return 1;
}

}  // namespace

int RunMapEditor(Platform& p, MusicKit& music, const std::string& argument) {
  RecoverGameFolder(p);
  // Copies a killed run was writing: its copy before them is still whole.
  RemoveLeftRecoveryTemporaries(p.dos.GameDir());
  p.console.SetColour(7);
  p.console.Print("VEX-Pro 1.5; Vexelbook Professional version 1.5");
  p.console.Print("VEX-Pro Map Editer 1.5 - tile maps, cell texts and stage scripts");
  const std::string name = ConfigName(p, argument);
  if (name.empty()) return 0;
  if (!p.dos.Exists(name + ".cfg")) {
    p.console.SetColour(7);
    p.console.Print(name + ".CFG not found!!!");
    ShowTheWayToAGame(p);
    p.HoldFailureMessage();
    return 1;
  }

  HanLib han(p, MapEditorKit());
  if (LibraryStart start = StartLibrary(han); !start.ok()) return Fail(p, LibraryStartMessage(start));
  music.Option(-1);

  MapEditor ed(han, music);
  SetDefaultMacros(ed);
  auto config = ReadMapConfig(p.dos, name);
  if (!config.ok() || config.value.icon_count == 0 || config.value.hero.empty())
    return Fail(p, name + ".CFG Error!!!");
  ed.config = std::move(config.value);
  if (!CheckFiles(p, ed.config)) {
    p.HoldFailureMessage();
    return 1;
  }
  PrintLine(p, 7, "Press any key to continue...");
  p.WaitKey();

  p.SetGraphicsMode();
  PaletteFade(han, Fade::SaveAndBlank, ed.palette);
  if (!LoadMarker(ed)) return Fail(p, ed.config.hero + ".ICN Error!!!");
  DrawScreenLayout(ed);
  ed.doc.tile_set = 1;
  ResetMap(ed);
  const std::string map = SecondWord(argument);
  const bool opened = !map.empty() && ReadMapFiles(ed, map);
  if (OfferMapRecovery(ed) || opened) {
    ClearMapArea(ed);
    ScreenSetUp(ed);
  }
  CloseAnswer close(p, [&ed] { return ConfirmLeave(ed); });
  MainLoop(ed);
  return 0;
}

}  // namespace vex::map_editor
