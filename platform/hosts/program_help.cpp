/*
 * Builds the --version and --help texts as strings; nothing is printed here. HelpText looks the
 * program up in a static table, puts that entry's operands and description in front of the common
 * options, and ends with what WhereText finds on this machine through dos. A name that is not in
 * the table still gets a usage line, the common options and the folders.
 */
#include "platform/hosts/program_help.h"

#include "platform/base/data_dirs.h"

#ifndef VEX_VERSION
// The version must be a string literal, since VersionLine joins it to its neighbours at compile
// time.
#define VEX_VERSION "0"
#endif

namespace vex {

namespace {

constexpr std::string_view kLicenceLine =
    "Licence: MIT (see LICENSE); the fonts keep GNU Unifont's licence (fonts-LICENSE.txt).\n";

// The views point at string literals, so the entries and pointers to them stay valid for the whole
// run.
struct ProgramUsage {
  std::string_view program;
  std::string_view operands;
  std::string_view what;
  std::string_view help_file;  // empty: the program has no help screen
};

// Each description ends with a line break, because HelpText appends the common options straight
// after it.
constexpr ProgramUsage kUsages[] = {
    {"vex-icon", "[FOLDER | FILE]",
     "The icon editor: paints icon sheets NAME.ICN (21 tiles of 16 x 16 in 16 colours)\n"
     "and palettes NAME.pal in the game folder.\n",
     "vex-icon.hlp"},
    {"vex-map", "[NAME [MAP] | FOLDER | FILE]",
     "The map editor: lays out the stage maps NAME.MAP and NAME.POS of a game with the\n"
     "tiles of its sheets, the cells' texts and the stage script NAME.TXT.\n"
     "NAME is the base name of the game config NAME.CFG (asked for when absent);\n"
     "MAP a stage to open at once.\n",
     "vex-map.hlp"},
    {"vex-conv", "[FOLDER | FILE]",
     "The converter: keeps the game config NAME.CFG, converts stage scripts, messages\n"
     "and quizzes, and builds the game directory.\n",
     ""},
    {"vex-play", "[GAME-FOLDER | NAME.CFG]",
     "The player: plays a game folder or a built game directory, from its title to its\n"
     "ending. Keys: arrows walk, Space or Enter acts and turns pages, F2 saves, F3 loads\n"
     "(saves go to the user's data folder, never the game folder), F1 shows the keys,\n"
     "Esc asks to leave.\n"
     "Player options:\n"
     "  --state OUT.json       the final state (stage, position, variables, items,\n"
     "                         sections run, ending reached) when the game ends\n"
     "  --seed N               the seed of the game's random draws (default 1)\n"
     "  --stage N|MAP          start on that stage at its start marker (a number of the\n"
     "                         config's stage list, or a map's name), no title screen\n"
     "  --watch                a map, script, message, quiz or sheet changed on disk is\n"
     "                         read again at the next step (scripts compiled in memory)\n",
     "vex-play.hlp"},
};

// Exact, case-sensitive match; nullptr for an unknown name, which both HelpText and WhereText
// allow for.
const ProgramUsage* FindUsage(std::string_view program) {
  for (const auto& u : kUsages)
    if (u.program == program) return &u;
  return nullptr;
}

// Without a data folder the text ends at the reason, and the help line is left out even for a
// program that has a help file.
std::string WhereText(const ProgramUsage* usage, const Dos& dos) {
  std::string text = "\nGame folder: " + dos.GameDir().string() + "\n";
  const auto data = FindDataFolder(dos);
  if (!data) return text + "Data: missing (" + MissingDataMessage(dos) + ")\n";
  text += "Data (fonts, help files, default sheet): " + data->string() + "\n";
  if (usage && !usage->help_file.empty()) {
    // A help file that is not found is still named, as in "vex-map.hlp (missing)", so the user
    // sees which one to look for.
    const auto help = dos.FindDataFile(usage->help_file);
    text += "Help: F1 in the program shows " +
            (help ? help->string() : std::string(usage->help_file) + " (missing)") + "\n";
  }
  return text;
}

}  // namespace

// For vex-map with the fallback version this gives "vex-map (vex-tools) 0" and then the licence
// line.
std::string VersionLine(std::string_view program) {
  return std::string(program) + " (vex-tools) " VEX_VERSION "\n" + std::string(kLicenceLine);
}

std::string HelpText(std::string_view program, const Dos& dos) {
  const ProgramUsage* usage = FindUsage(program);
  const std::string name(program);
  std::string text = "Usage: " + name + " [OPTIONS] " + std::string(usage ? usage->operands : "") + "\n";
  if (usage) text += usage->what;
  text +=
      "It works on the files of the current folder. A FOLDER or FILE given with a path\n"
      "(one with a \"/\", as a file manager passes it) opens in that folder.\n"
      "\nOptions:\n"
      "  --scale N              window zoom, a whole number 1-8 (default: fits the desktop)\n"
      "  --help                 this text\n"
      "  --version              the version\n"
      "Headless options (no window, virtual time; for tests and batch runs):\n"
      "  --headless             run without a window\n"
      "  --keys FILE            the key script to type (without it no key comes)\n"
      "  --screenshot FILE.png  the screen when the program ends\n"
      "Exit codes: 0 done, 1 no display or no data, 2 bad options or key script, 3 the\n"
      "key script was used up; a failed start-up ends with the program's own code.\n";
  // WhereText begins with a line break, which leaves a blank line after the exit codes.
  text += WhereText(usage, dos);
  return text + "Manual: man " + name + "\n";
}

}  // namespace vex
