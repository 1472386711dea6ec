#pragma once
// The game disk builder: a directory named after the config holding the
// player's files, the fonts, the config, every file the config names and
// every file the stage scripts name (and each tile set's walk table), the
// start file NAME.bat and its launchers for today's machines (NAME.sh and
// NAME.desktop, game_launcher.h).
// Copies are made with the file layer, never through a command shell, and
// every name taken from a config or a script must be a plain file name in
// the game directory.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.h"

namespace vex {

// The fixed files copied first, before NAME.CFG.
std::vector<std::string> FixedGameFiles();
// The player's own files, which this toolset does not make.
bool IsPlayerFile(std::string_view name);

enum class CopyOutcome { Copied, NotFound, Refused, Failed };

struct CopyEvent {
  std::string file;       // lower-cased, as logged
  std::string directory;  // lower-cased game directory
  CopyOutcome outcome = CopyOutcome::Copied;
  int error = 0;  // the file layer's code when not copied
};

struct DiskBuild {
  std::string directory;             // lower-cased, for the closing line
  std::vector<std::string> missing;  // names not found (or not copied), as logged
  std::vector<std::string> missing_player_files;
  std::string launcher;              // NAME\NAME.sh, which starts the game with vex-play
  // Names with path parts or bad characters, and files a link brings from
  // outside the game folder (their error kLinkRefused in the log's event).
  std::vector<std::string> refused;
  int file_error = 0;                // a DOS error that ended the run (a full disk among the copies)
  std::string error_file;            // the file it happened to
};

// Builds the game directory for BASE.CFG. `copied` is told of every file in
// turn (the log of the screen).
DiskBuild BuildGameDisk(Dos& dos, std::string_view base,
                        const std::function<void(const CopyEvent&)>& copied);

}  // namespace vex
