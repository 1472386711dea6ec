#pragma once
// Files of other programs that vex export and vex import read and write
// (PNG, .gpl, JASC .pal, .tmx, .tmj, UTF-8 texts): paths typed on the
// command line, relative to the game folder. They go through the file
// layer as the folder's own files do: reads take only regular files and
// report read errors, writes go into new temporaries that no planted link
// or FIFO can redirect, and a set of files is moved into place only when
// every one of them is on the disk.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_state.h"

namespace vex::cli {

// The typed path inside the game folder (or as typed when absolute), in
// the letter case typed: other programs look files up by exact name. A
// plain name read finds an existing file in any case.
std::filesystem::path ForeignPath(const CliState& s, const std::string& typed);
// False after reporting a file failure under `typed`.
bool ReadForeign(CliState& s, const std::string& typed, std::vector<uint8_t>& bytes);

struct ForeignFile {
  std::string typed;
  std::vector<uint8_t> bytes;
};
// All the files or none of them (a full disk, a folder in the way): false
// after reporting the first failure under its typed name.
bool WriteForeignSet(CliState& s, const std::vector<ForeignFile>& files);
inline bool WriteForeign(CliState& s, const std::string& typed, const std::vector<uint8_t>& bytes) {
  return WriteForeignSet(s, {{typed, bytes}});
}
inline bool WriteForeign(CliState& s, const std::string& typed, const std::string& text) {
  return WriteForeign(s, typed, std::vector<uint8_t>(text.begin(), text.end()));
}

// "1 pixel", "3 pixels".
std::string Count(int n, const std::string& thing);
// Says on stdout what a command wrote ("wrote FIELD.PNG (112 x 48)"),
// unless --quiet, and not in --json's output.
void Wrote(const CliState& s, const std::string& files, const std::string& what);

// "name.PNG" for "NAME.ICN": the typed name with another extension.
std::string WithExtension(const std::string& typed, const std::string& extension);
// The extension after the last dot, upper-cased ("" when none).
std::string UpperExtension(const std::string& typed);

}  // namespace vex::cli
