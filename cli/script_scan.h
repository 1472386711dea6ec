#pragma once
// One pass over a stage script as the data compiler checks it, but going on
// past the lines that would stop a conversion, so that every fault of the
// script is found at once. Also collects the labels and the files the
// script names, for lint and for build.

#include <string>
#include <string_view>
#include <vector>

#include "cli/findings.h"
#include "platform/base/files.h"

namespace vex::cli {

struct ScriptLabel {
  int line = 0;      // in NAME.TXT, comments counted
  std::string name;  // between ":" and the appended "."
};

struct NamedFile {
  int line = 0;
  std::string file;  // with its extension: NAME.MSG, NAME.VOC, NAME.DAT
};

struct ScriptScan {
  std::vector<Finding> findings;  // file NAME.TXT, with line numbers
  std::vector<ScriptLabel> labels;
  std::vector<NamedFile> named_files;
};

ScriptScan ScanScript(const Dos& dos, std::string_view txt_file, const std::vector<std::string>& lines);

// The files named by the "##문서", "##음성" and "##문제" lines alone, as the
// game disk builder finds them (quiz names upper-cased).
std::vector<NamedFile> NamedFiles(const std::vector<std::string>& lines);

// The checker's message for code 3-5, naming the missing file of a code 5.
std::string ScriptErrorWords(int code, std::string_view missing_file);
// The words for the codes that stop a conversion.
std::string AbandonWords(int code);

}  // namespace vex::cli
