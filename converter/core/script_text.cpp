/*
 * Loads a text file through Dos, decodes it into Johab lines as views or copied strings, and words
 * the outcome for logs.
 */
#include "converter/core/script_text.h"

namespace vex {

ScriptView ReadScriptView(Dos& dos, std::string_view name) {
  ScriptView out;
  auto raw = dos.ReadLineViews(name);
  if (!raw.ok()) {
    out.error = raw.error;
    return out;
  }
  out.file = std::move(raw.value);
  // Decoded only after the file has moved into out, because a Johab file's lines are views into
  // the bytes held there.
  out.text = DecodeTextViews(out.file.text, out.file.lines);
  return out;
}

ScriptText ReadScriptText(Dos& dos, std::string_view name) {
  ScriptText out;
  ScriptView view = ReadScriptView(dos, name);
  out.error = view.error;
  // Copies the lines, since the view and its bytes end with this function.
  out.lines.assign(view.text.lines.begin(), view.text.lines.end());
  out.encoding = view.text.encoding;
  out.bom = view.text.bom;
  out.fault = view.text.fault;
  return out;
}

std::string EncodingLogLine(std::string_view name, TextEncoding encoding) {
  return std::string(name) + ": read as " + std::string(EncodingName(encoding));
}

std::string TextFaultWords(const TextFault& fault) {
  return "line " + std::to_string(fault.line) + ", column " + std::to_string(fault.column) + ": " +
         fault.what;
}

}  // namespace vex
