#pragma once
// Reading the text files the compilers take (stage scripts, messages,
// quizzes): Johab as the toolset writes them, or UTF-8 from a modern
// editor, turned into Johab before anything is compiled.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hangul/text/text_encoding.h"
#include "platform/base/files.h"

namespace vex {

struct ScriptText {
  std::vector<std::string> lines;  // Johab
  TextEncoding encoding = TextEncoding::Johab;
  bool bom = false;
  std::optional<TextFault> fault;  // neither Johab nor UTF-8, or no Johab form
  int error = 0;                   // a DOS error reading the file
};
ScriptText ReadScriptText(Dos& dos, std::string_view name);

// The same without a string per line: the Johab lines are views into the
// file's bytes (a Johab file) or into its converted text (a UTF-8 file),
// both held here. A move keeps them valid.
struct ScriptView {
  LineFile file;
  DecodedViews text;  // text.lines: Johab; empty on a fault or an error
  int error = 0;      // a DOS error reading the file
};
ScriptView ReadScriptView(Dos& dos, std::string_view name);

// "STAGE1.TXT: read as UTF-8" for the logs (ASCII).
std::string EncodingLogLine(std::string_view name, TextEncoding encoding);
// "line 3, column 5: neither Johab nor UTF-8: bytes 80 20" (ASCII).
std::string TextFaultWords(const TextFault& fault);

}  // namespace vex
