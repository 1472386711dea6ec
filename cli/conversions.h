#pragma once
// One conversion each, through the same core functions as vex-conv's
// screens, with what the screens show turned into findings.

#include <set>
#include <string>

#include "cli/cli_state.h"
#include "converter/core/script_text.h"

namespace vex::cli {

// NAME.POS + NAME.TXT -> NAME.INX, NAME.VEX (and NAME.ERR when a line
// fails). False when the conversion could not be finished.
// `error_files`, when given, are the upper-case names of the folder's
// NAME.ERR files (ErrorFileNames), listed once for many stages.
bool ConvertStage(CliState& s, const std::string& base, const std::set<std::string>* error_files = nullptr);
// NAME.TXT -> NAME.MSG / NAME.DAT.
bool ConvertMessage(CliState& s, const std::string& base);
bool ConvertQuiz(CliState& s, const std::string& base);
// An error finding at the bad line when the text is neither Johab nor
// UTF-8 (false then); a text read as UTF-8 is said so on stderr.
bool TextReadable(CliState& s, const std::string& txt, TextEncoding encoding,
                  const std::optional<TextFault>& fault);

}  // namespace vex::cli
