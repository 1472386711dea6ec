#pragma once
// A stage played from an editor's memory: its map and script compiled as
// the data compiler would write them, into files held in memory over the
// game folder, so that nothing is written and nothing needs converting
// first. Also the message and quiz texts edited since their last compile.

#include <string>
#include <string_view>
#include <vector>

#include "converter/core/script_checker.h"
#include "map_editor/core/map_document.h"
#include "platform/base/files.h"
#include "player/core/game_files.h"

namespace vex::player {

// A script line the checker refused, as the compiler reports it.
struct ScriptError {
  int line = 0;          // line number in the script (1-based)
  int code = 0;          // 3-5
  std::string message;   // the checker's words (Johab)
  std::string text;      // the line as tested (Johab)
};

// NAME.MAP, NAME.INX and NAME.VEX of the map `doc` (named doc.file_name)
// with `script` (its lines, Johab), put into `out`; the refused lines in
// `errors`. The cell texts are the document's, as NAME.POS would give them.
void CompileEditedStage(const MapDocument& doc, const std::vector<std::string>& script, const FileProbe& exists,
                        MemoryFiles& out, std::vector<ScriptError>& errors);

// For every NAME.MSG and NAME.DAT of the folder whose NAME.TXT is newer,
// the compiled bytes in `out`; the names compiled.
std::vector<std::string> CompileNewerTexts(Dos& dos, MemoryFiles& out);

// Stage number (1-based) of a map in the config's stage list, 0 when the
// config does not list it or cannot be read.
int StageNumberOf(GameFiles& files, std::string_view config_name, std::string_view map_name);

}  // namespace vex::player
