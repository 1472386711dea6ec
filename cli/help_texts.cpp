/*
 * Holds the command line's help as constant text and hands out views into it. Each subcommand has
 * a row in a table, and a separate text describes the whole program; the two are written by hand
 * and nothing here checks one against the other. CommandHelp scans the table by name, and
 * CommandUsage builds on it, cutting out the first line and falling back on the main text for a
 * name the table lacks. The views point at string literals, so they stay valid for the life of the
 * program and nobody frees them.
 */
#include "cli/help_texts.h"

namespace vex::cli {
namespace {

// One row: the word typed on the command line and the full text shown for it. Both are views of
// literals, so the table can be constexpr.
struct CommandText {
  std::string_view name, help;
};

// The first line of each help must be the complete usage line, ended by its own line break,
// because CommandUsage returns just that line. That is how both forms of compile, joined by |,
// come out together. A new subcommand needs a row here and a line in kMain.
constexpr CommandText kCommands[] = {
    {"check",
     "usage: vex [-C DIR] [--json] check STAGE...\n"
     "Runs the script checker on each STAGE.TXT and writes nothing.\n"},
    {"compile",
     "usage: vex [-C DIR] [--json] compile STAGE... | compile --all\n"
     "Converts stages as vex-conv does: STAGE.INX, STAGE.VEX and, for failed\n"
     "lines, STAGE.ERR. --all converts every stage of the folder's config.\n"},
    {"message",
     "usage: vex [-C DIR] [--json] message NAME...\n"
     "Converts NAME.TXT into the message file NAME.MSG.\n"},
    {"quiz",
     "usage: vex [-C DIR] [--json] quiz NAME...\n"
     "Converts NAME.TXT into the quiz file NAME.DAT.\n"},
    {"build",
     "usage: vex [-C DIR] [--json] build [--no-convert] [--force] [--web [OUT.html]] [CONFIG]\n"
     "Converts every message, quiz and stage whose inputs are newer than its\n"
     "outputs (or that left STAGE.ERR behind), checks the game as vex lint does,\n"
     "then builds the game directory CONFIG as vex-conv's game disk does, with\n"
     "NAME.sh and NAME.desktop to start it with vex-play. When a conversion or\n"
     "the check finds an error the game directory is not written; --force\n"
     "writes it anyway. --no-convert builds from the outputs as they are.\n"
     "CONFIG may be left out when the folder holds one NAME.CFG.\n"
     "--web also writes the game as one web page that plays in a browser, from\n"
     "the file itself with nothing downloaded: OUT.html, else CONFIG.html in\n"
     "the game directory.\n"},
    {"lint",
     "usage: vex [-C DIR] [--json] lint [--no-play] [CONFIG]\n"
     "Checks the whole game and writes nothing. Codes: missing-section,\n"
     "unused-section, warp-unpaired, warp-out-of-range, missing-file,\n"
     "unregistered-file, stale-output, script, start-position, walk-table-bad,\n"
     "walk-table-missing (a note). Then it explores the game under the player's\n"
     "rules: unreachable-section, unreachable-cell, warp-into-solid,\n"
     "stage-never-entered, ending-unreachable, dead-end, missing-stage\n"
     "(--no-play skips this). A script line \"' lint: ignore CODE [COLUMN,ROW]\"\n"
     "silences a finding of its stage.\n"},
    {"show",
     "usage: vex [-C DIR] show FILE [ICON]\n"
     "Prints a file of the toolset's formats as UTF-8 text: .ICN (the sheet,\n"
     "or icon ICON 1-21, one hex digit a pixel), .pal, .MAP (with its .POS),\n"
     "SET.ATT, .CFG, .INX, .VEX, .MSG, .DAT, and the text files .TXT .POS .ERR.\n"},
    {"export",
     "usage: vex [-C DIR] export SHEET.ICN|STAGE.MAP|NAME.pal [-o OUT] [--palette FILE.pal] [--marks]\n"
     "Writes a file of the folder in another program's format:\n"
     "  SHEET.ICN [-o OUT.png] [--palette FILE.pal]  the 21 icons, a 112 x 48 palette PNG\n"
     "  STAGE.MAP [-o OUT.png] [--marks]  the whole map, 576 x 800 (--marks: the cell-text frames)\n"
     "  STAGE.MAP -o OUT.tmx|OUT.tmj  a Tiled map, with its sheets' PNGs beside it\n"
     "  NAME.pal -o OUT.gpl|OUT.pal   a GIMP or JASC-PAL palette\n"},
    {"import",
     "usage: vex [-C DIR] import IN SHEET.ICN|STAGE.MAP|NAME.pal [--palette FILE.pal] [--remap]\n"
     "Reads another program's file into the folder; nothing is written unless all of it converts:\n"
     "  IN.png SHEET.ICN  112 x 48 (or 113 x 49) of the palette's colours; --remap takes the nearest\n"
     "  IN.tmx|IN.tmj STAGE.MAP  writes STAGE.MAP and STAGE.POS\n"
     "  IN.gpl|IN.pal NAME.pal  a GIMP or JASC-PAL palette of 16 colours\n"},
    {"text",
     "usage: vex [-C DIR] text --to-utf8|--to-johab FILE [-o OUT]\n"
     "Converts a script, message or quiz text between Johab and UTF-8, line ends kept;\n"
     "a character with no Johab form is refused with its line and column. Without -o\n"
     "the text goes to stdout.\n"},
    {"play",
     "usage: vex [-C DIR] play [STAGE]\n"
     "Starts vex-play on the folder (found beside vex, else on PATH) with the\n"
     "watch on: a map, script, message, quiz or sheet saved while playing is\n"
     "read again at the next step. STAGE (a map's name or a number of the\n"
     "config's stage list) starts on that stage at its start marker.\n"},
};

// The first line doubles as the usage line for an unknown subcommand, so it has to stay general.
// The lint tests hold the program to three of the statuses at the end: 0 for warnings alone, 1 for
// an error and 2 for an option given to the wrong subcommand.
constexpr std::string_view kMain =
    "usage: vex [-C DIR] [--json] SUBCOMMAND [ARGS...]\n"
    "       vex --help | vex SUBCOMMAND --help | vex --version\n"
    "\n"
    "The game authoring toolchain without a screen. Run it in the game folder\n"
    "or name the folder with -C DIR. Names are base names, in any case; a file\n"
    "named by its path (vex show ~/game/FIELD.ICN) works in the path's folder.\n"
    "\n"
    "  check STAGE...          check stage scripts, write nothing\n"
    "  compile STAGE... | --all  convert stages (NAME.INX, NAME.VEX, NAME.ERR)\n"
    "  message NAME...         convert message texts (NAME.MSG)\n"
    "  quiz NAME...            convert quiz texts (NAME.DAT)\n"
    "  build [CONFIG]          convert what is stale, then build the game directory\n"
    "  lint [--no-play] [CONFIG]  check the whole game (and play it through), write nothing\n"
    "  show FILE [ICON]        print a file of the toolset's formats\n"
    "  export FILE [-o OUT]    a sheet, map or palette as PNG, Tiled map, .gpl or JASC .pal\n"
    "  import IN FILE          the reverse: PNG, .tmx/.tmj, .gpl/.pal into the folder\n"
    "  play [STAGE]            play the folder in vex-play, reading edits as they are saved\n"
    "  text --to-utf8|--to-johab FILE [-o OUT]  convert a text file's encoding\n"
    "\n"
    "Findings are printed one a line (FILE:LINE:COLUMN: error: message [code]),\n"
    "or as one JSON array with --json. Commands that write files say what they\n"
    "wrote (wrote FIELD.PNG (112 x 48)) unless --quiet (-q).\n"
    "Exit status: 0 nothing wrong (warnings and notes allowed), 1 an error was found,\n"
    "2 usage error, 3 a file could not be read or written.\n";

}  // namespace

std::string_view VersionText() {
  return "vex (vex-tools) 1.0\n"
         "Licence: MIT (see LICENSE); the fonts keep GNU Unifont's licence (fonts-LICENSE.txt).\n";
}

std::string_view MainHelp() { return kMain; }

// The match is exact and minds case: "lint" finds its row, "Lint" does not. An empty result is the
// sign of an unknown name, so no row may have an empty help.
std::string_view CommandHelp(std::string_view command) {
  for (const CommandText& c : kCommands)
    if (c.name == command) return c.help;
  return "";
}

std::string CommandUsage(std::string_view command) {
  std::string_view help = CommandHelp(command);
  // An unknown name still gets a usage line, the general one with SUBCOMMAND in it, so the result
  // is not empty.
  if (help.empty()) help = kMain;
  // The + 1 keeps the line break: for "check" the result is "usage: vex [-C DIR] [--json] check
  // STAGE..." and its line end. A text without a line break would give an empty string, as npos +
  // 1 wraps to 0. The result is a copy, not a view.
  return std::string(help.substr(0, help.find('\n') + 1));
}

}  // namespace vex::cli
